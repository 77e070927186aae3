#pragma once

#include <functional>
#include <map>
#include <string>

namespace Quorvanel::Common {

// Where the sound manager and the sound widgets report to analytics: the game setting value of
// an output turned on or off, and the UI interaction of a sound toggle. Sounds sit below analytics:
// the app installs the reporters that reach the analytics manager (AppHooks), tests their own;
// without a reporter a report goes nowhere.
class SoundsAnalytics {
public:
    using SettingReporter =
        std::function<void(const std::string& settingName, const std::string& settingValue)>;
    using InteractionReporter = std::function<void(const std::string& elementName)>;

    static void SetGameSettingValue(const std::string& settingName, const std::string& settingValue);
    static void TrackUIInteraction(const std::string& elementName);

    static void InstallSettingReporter(SettingReporter reporter);
    static void InstallInteractionReporter(InteractionReporter reporter);
    static void ResetForTests();
};

} // namespace Quorvanel::Common
