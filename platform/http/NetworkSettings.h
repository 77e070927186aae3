#pragma once

#include <string>

namespace Platform {

// The network addresses of this build, from the settings asset Resources/Settings/Network.json in
// the built-in assets (read at every call, so tests may point the assets folder elsewhere).
// A missing file or key gives an empty text: the feature that needs it then stays offline.
class NetworkSettings {
public:
    // `asset` names another settings file of the same folder ("NetworkAnalytics").
    static std::string GetString(const std::string& key, const std::string& asset = "Network");
    static double GetNumber(const std::string& key, double fallback, const std::string& asset = "Network");
};

// Whether the device has any network at all (an interface other than loopback is up). Tests pin it.
class NetworkReachability {
public:
    static bool IsReachable();
    static void SetOverrideForTests(bool reachable);
    static void ClearOverrideForTests();
};

} // namespace Platform
