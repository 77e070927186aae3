#pragma once

#include <functional>
#include <map>
#include <string>

namespace Quorvanel::Common {

// Where the sound manager and the sound widgets report to analytics: the game setting value of
// an output turned on or off, and the UI interaction of a sound toggle. They go to
// AnalyticsManager unless a reporter is installed in its place (tests).
class SoundsAnalytics {
public:
    using SettingReporter = std::function<void(const std::string& settingName, const std::string& settingValue)>;
    using InteractionReporter = std::function<void(const std::string& elementName)>;

    static void SetGameSettingValue(const std::string& settingName, const std::string& settingValue);
    static void TrackUIInteraction(const std::string& elementName);

    static void InstallSettingReporter(SettingReporter reporter);
    static void InstallInteractionReporter(InteractionReporter reporter);
    static void ResetForTests();
};

} // namespace Quorvanel::Common
