#pragma once

#include "framework/ui/LoadStep.h"
#include "game/missions/MissionsManifest.h"

#include <vector>

namespace Quorvanel::Zolto {

// The load steps of the start-up: every feature manifest's steps, in the order of the app's feature list
// (AppManifest), each with the steps it waits for.
class StartupSteps {
public:
    struct Options {
        // Keeps every log line on the console after the "Log" step, as testers get it.
        bool verboseConsole = false;
    };

    static constexpr const char* MISSIONS_CONFIG_FOR_EVENTS_KEY =
        MissionsManifest::MISSIONS_CONFIG_FOR_EVENTS_KEY;
    static constexpr const char* MISSIONS_CONFIG_FOR_THEMES_KEY =
        MissionsManifest::MISSIONS_CONFIG_FOR_THEMES_KEY;

    static std::vector<Common::LoadStep> Build(const Options& options);

    // The table the missions read: the events' when collective events are enabled.
    static const char* MissionsConfigKey();
};

} // namespace Quorvanel::Zolto
