#pragma once

#include "app/core/StartupSteps.h"
#include "framework/ui/FeatureManifest.h"

#include <vector>

namespace Quorvanel::Zolto {

// The composition root: the one ordered list of the game's features, and how they are applied. The order
// is the order of the templates' registration (a later registration of a path replaces an earlier one),
// of the home main page's widgets, and of the load steps in the start-up's table.
class AppManifest {
public:
    static std::vector<Common::FeatureManifest> Features(const StartupSteps::Options& options = {});

    // Registers every feature's templates, then fills every feature's seams, lists every feature's tester
    // tools for the testers' menu, then adds every feature's flow steps. Once, before the start-up.
    static void ApplyTemplatesAndSeams();
    // The start-up's table: every feature's load steps, in list order.
    static std::vector<Common::LoadStep> LoadSteps(const StartupSteps::Options& options);
    // Runs every feature's flow steps: the features add their steps to the match flow. Once the match
    // flow exists, after ApplyTemplatesAndSeams.
    static void AddFlowSteps();
};

} // namespace Quorvanel::Zolto
