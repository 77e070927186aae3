#pragma once

#include "engine/core/Task.h"
#include "framework/ui/LoadStep.h"
#include "framework/ui/TesterTool.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// The name of a load step, declared once by the manifest that runs the step. Other steps name their
// prerequisites through these constants, so a prerequisite on a step that does not exist does not build.
struct LoadStepKey {
    const char* id;
};

// One load step as a manifest declares it: its key, its work, and the steps it waits for.
struct ManifestLoadStep {
    LoadStepKey key;
    std::function<Engine::Task<void>()> work;
    std::vector<LoadStepKey> prerequisites;

    // The loading screen's record of the step: same id, same work, the prerequisites' ids.
    LoadStep ToLoadStep() const;
};

// Everything one feature library adds to the game, in one place. The composition root holds the ordered
// list of manifests and applies them: the templates of all first, then the seams, and the load steps
// joined in list order into the start-up's table.
struct FeatureManifest {
    std::string name;
    // The feature's start-up steps, in table order.
    std::vector<ManifestLoadStep> loadSteps;
    // Registers the templates of the feature's screens, popups and views; once, before the start-up.
    std::function<void()> registerTemplates;
    // Fills the seams of lower libraries that the feature answers, or declares them off. Runs after
    // every manifest's templates are registered.
    std::function<void()> fillSeams;
    // The templates the feature's code opens by path; the start-up check requires each to be registered
    // by some manifest, so a template missing from the game fails a test instead of a player's popup.
    std::vector<std::string> opensTemplates;
    // Adds the feature's steps to the match flow. The composition root runs it once the flow exists.
    std::function<void()> addFlowSteps;
    // The feature's tools on the testers' menu, in menu order.
    std::vector<TesterTool> testerTools;
};

} // namespace Quorvanel::Common
