/*
 * Connects framework services by giving each one small functions that call another, so neither
 * side has to include the other. The functions run later, when a screen opens, a setting changes
 * or an ad is requested, and read the state of that moment. AppScene::Build installs the sound,
 * ads and clipboard links before the start-up, whereas CoreManifest installs the analytics links
 * once AnalyticsManager::Initialize has completed.
 */
#include "app/core/AppHooks.h"

#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/debug/BannerAdInfo.h"
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "framework/missions/MissionRewardedAds.h"
#include "framework/popups/FailToGetRewardFromAdsFeedback.h"
#include "framework/sounds/SoundsAnalytics.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/RuntimeTypeName.h"
#include "framework/ui/UIAnalyticsHooks.h"
#include "framework/ui/UIManager.h"
#include "platform/Clipboard.h"

#include <SDL2/SDL.h>

namespace Quorvanel::Zolto {

void AppHooks::InstallAnalyticsHooks() {
    Common::UIAnalyticsHooks::TrackScreenView = [](const std::string& className,
                                                   const std::optional<std::string>& name) {
        Common::AnalyticsManager::TrackScreenView(className, name);
    };
    Common::UIAnalyticsHooks::TrackPopupOpen = [](const std::string& className,
                                                  const std::optional<std::string>& name) {
        Common::AnalyticsManager::TrackPopupOpen(className, name);
    };
    // Passed as a function, not a value, so the popup is looked up when it is asked for.
    Common::AnalyticsManager::SetTopPopupFunction(&AppHooks::TopPopup);
    Common::AnalyticsManager::SetConfigurationNamesFunction(
        [] { return Common::ConfigWithDownloadableContentLoader::RemoteConfigKeysToConfigurationNames(); });
}

void AppHooks::InstallSoundsAnalytics() {
    Common::SoundsAnalytics::InstallSettingReporter(
        [](const std::string& settingName, const std::string& settingValue) {
            Common::AnalyticsManager::SetGameSettingValue(settingName, settingValue);
        });
    Common::SoundsAnalytics::InstallInteractionReporter(
        [](const std::string& elementName) { Common::AnalyticsManager::TrackUIInteraction(elementName); });
}

void AppHooks::InstallAdsFeedback() {
    Common::AdsManager::SetFailureFeedback(
        [](bool cancelled) { Common::FailToGetRewardFromAdsFeedback::Display(cancelled); });
}

void AppHooks::InstallAdsClients() {
    // co_await binds tighter than ==, so the awaited result is what gets compared: Success gives
    // true and every other outcome gives false, without telling a mission why no ad was shown.
    Common::MissionRewardedAds::SetShowFunction([](const std::string& placementID) -> Engine::Task<bool> {
        const auto shown = Common::AdsManager::TryShowRewardedAd(placementID);
        co_return co_await shown == Common::AdShowRequestResult::Success;
    });
    // Three functions in a fixed order: whether the ads manager is initialized, the banner's
    // height, then its position. Each reads the manager when called, so this can be installed
    // before the ads have started.
    Common::BannerAdInfo::SetSource({
        [] {
            return Common::AdsManager::GetInitializationState() == Common::InitializationState::Initialized;
        },
        [] { return Common::AdsManager::GetBannerHeight(); },
        [] { return Common::AdsManager::GetBannerPosition(); },
    });
}

void AppHooks::InstallSdlClipboard() {
    // SDL's clipboard belongs to its video subsystem; without it the backend already in place is
    // kept.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    Platform::Clipboard::SetBackend({
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
        [] {
            char* text = SDL_GetClipboardText();
            // SDL allocates the returned text, so it is copied before SDL_free. The null check
            // matters because building a std::string from a null pointer is undefined.
            std::string copy = text != nullptr ? text : "";
            SDL_free(text);
            return copy;
        },
    });
}

// Walks the root's direct children from last to first, since later siblings are drawn over earlier
// ones. Children that are not popups are skipped: with a popup followed by a plain object, the
// popup is still returned. A popup without a name gives an empty second string, which differs from
// nullopt, the answer for no root or no popup.
std::optional<std::pair<std::string, std::string>> AppHooks::TopPopup() {
    Engine::RectTransform* root = Common::UIManager::Root();
    if (root == nullptr)
        return std::nullopt;
    const auto children = root->Owner().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto* popup = (*child)->GetComponent<Common::BasePopup>()) {
            return std::make_pair(Common::RuntimeTypeNameOf(*popup), popup->PopupName().value_or(""));
        }
    }
    return std::nullopt;
}

} // namespace Quorvanel::Zolto
