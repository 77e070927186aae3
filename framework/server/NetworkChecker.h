#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "framework/tools/InitializationState.h"

#include <string>

namespace Quorvanel::Common {

// Keeps one flag telling whether the internet can be reached, by fetching the probe URL (the
// setting "probeUrl") every CheckFrequency seconds, and announces each change of it.
class NetworkChecker {
public:
    static Engine::Task<void> Initialize();

    // The last probed value; before Initialize it logs an exception line and answers false.
    static bool IsConnected();
    // Raised after the flag changed, so subscribers read the new value.
    static Engine::EventSource<>& IsConnectedUpdated();

    static std::string Url();
    static void SetUrl(const std::string& url);
    static int CheckFrequency();
    static void SetCheckFrequency(int seconds);
    static InitializationState GetInitializationState();

    // One probe.
    static Engine::Task<void> UpdateIsConnectedState();

    static void ResetForTests();
};

} // namespace Quorvanel::Common
