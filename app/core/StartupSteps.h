#pragma once

#include "framework/ui/LoadStep.h"

#include <vector>

namespace Quorvanel::Zolto {

// The load steps of the start-up, in table order: one row per service of the game, each with the
// steps it waits for. A step whose service comes with a later feature joins the table with it,
// and so does a prerequisite on such a step.
class StartupSteps {
public:
    struct Options {
        // Keeps every log line on the console after the "Log" step, as testers get it.
        bool verboseConsole = false;
    };

    static constexpr const char* MISSIONS_CONFIG_FOR_EVENTS_KEY = "missionsConfigForEvents";
    static constexpr const char* MISSIONS_CONFIG_FOR_THEMES_KEY = "missionsConfigForThemes";

    static std::vector<Common::LoadStep> Build(const Options& options);

    // The table the missions read: the events' when collective events are enabled.
    static const char* MissionsConfigKey();
};

} // namespace Quorvanel::Zolto
