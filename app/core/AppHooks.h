#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Quorvanel::Zolto {

// The links between services that do not know each other, made by the app.
class AppHooks {
public:
    // Screens and popups report their openings to analytics, and every event names the popup on
    // top of the UI root. Once the analytics manager has started.
    static void InstallAnalyticsHooks();
    // The sound settings and the sound toggles report to the analytics manager.
    static void InstallSoundsAnalytics();
    // A rewarded ad that failed or was cancelled tells the player so.
    static void InstallAdsFeedback();
    // Missions' rewarded ads and the banner margin of the views go through the ads manager.
    static void InstallAdsClients();
    // The window's clipboard becomes the platform's; only with an open window.
    static void InstallSdlClipboard();

    // The last child of the UI root that is a popup, as (class, name); none without one.
    static std::optional<std::pair<std::string, std::string>> TopPopup();
};

} // namespace Quorvanel::Zolto
