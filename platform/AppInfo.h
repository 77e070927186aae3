#pragma once

#include <functional>
#include <string>

namespace Platform {

// What the app knows about itself and the device: its version and names, the device id, and the
// ways to ask the app to quit and to tell whether it runs headless.
class AppInfo {
public:
    static constexpr const char* DeviceIdKey = "deviceUniqueIdentifier";

    static std::string Version();
    static std::string Identifier();
    static std::string ProductName();
    static std::string PlatformName();

    // A random id made on the first request and kept in the preferences of the data folder, so it
    // stays the same across runs of one installation.
    static std::string DeviceId();

    // Asks the app to quit: the installed handler when there is one, else the frame loop's Quit.
    static void Quit();
    static void SetQuitHandler(std::function<void()> handler);

    // True when the app runs without graphics (headless runs, tools).
    static bool IsBatchMode();

    // Lets tests and tools stand in for another build; an empty text restores the built-in one.
    static void SetVersion(std::string version);
};

} // namespace Platform
