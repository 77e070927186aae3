#pragma once

#include "engine/core/Task.h"
#include "framework/tools/InitializationState.h"

#include <exception>
#include <string>

namespace Quorvanel::Common {

// Tells a tester's device (a build newer than the one in production) from a player's, by asking the
// back office's version endpoint once per installation.
class QA {
public:
    static constexpr const char* IS_TESTER_KEY = "is_tester";
    static constexpr const char* IS_VERSION_CHECKED_KEY = "is_version_checked";

    // The endpoint's answer.
    struct RemoteVersion {
        std::string version;
    };

    // The settings asset: the version endpoint's address comes from the network settings ("versionUrl").
    static QA& Instance();
    std::string getVersionUrl;

    static Engine::Task<void> Initialize();
    // True on a tester's device, and for the whole run when the local override is on.
    static bool IsTester();
    // The check every tester tool makes in its own handler: true on a tester's device; elsewhere the tool
    // is refused with a warning naming it, whatever the template that carries it shows.
    static bool AllowsTesterTool(const std::string& toolName);
    // A developer's machine reaches the testers' tools without the back office: the app's "--tester"
    // flag sets this before start-up. It lives in memory only (nothing is saved) and skips the version
    // check, so a later run without the flag is a player's again unless the back office says otherwise.
    static void SetLocalTesterOverride(bool on);
    static bool LocalTesterOverride();
    static bool IsVersionChecked();
    static void SetIsVersionChecked(bool checked);
    static void Clear();
    static Engine::Task<bool> IsVersionAboveProduction();
    static void LogException(const std::string& message, std::exception_ptr inner);
    static InitializationState GetInitializationState();

    static void ResetForTests();
};

} // namespace Quorvanel::Common
