#pragma once

#include "framework/ui/LoadStep.h"

#include <vector>

namespace Quorvanel::Zolto {

// The load steps of the start-up: one per service the game has so far, each with the steps whose
// services it reads before its own initialization.
class StartupSteps {
public:
    struct Options {
        // Keeps every log line on the console after the "Log" step, as testers get it.
        bool verboseConsole = false;
        // How long the loading screen stays up at least, so a fast start is still seen.
        double splashSeconds = 1.0;
    };

    static std::vector<Common::LoadStep> Build(const Options& options);
};

} // namespace Quorvanel::Zolto
