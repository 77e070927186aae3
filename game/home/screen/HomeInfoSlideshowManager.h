#pragma once

#include "engine/core/Event.h"
#include "framework/configs/Bound.h"
#include "framework/tools/InitializationState.h"
#include "game/home/screen/HomeInfoSlideShowPageConfig.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The banners of the home carousel: the remote list "homeInfoSlideshowConfig", read once at start-up,
// the rules that decide whether each may show now, and the clean-up of the cached pictures of banners
// that left the list. Main thread only; static.
class HomeInfoSlideshowManager {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "homeInfoSlideshowConfig";
    static constexpr const char* STARTER_PACK_POPUP_NAME = "Popup_FlashOfferStarterPackPopup";
    static constexpr const char* NO_ADS_PACK_POPUP_NAME = "Popup_FlashOfferNoAdsPackPopup";
    static constexpr const char* EVENT_POPUP_NAME = "Popup_Event";
    static constexpr const char* VIP_ADFREE_SUBSCRIPTION_BANNER_ID = "VIPAdFreeSubscriptionBanner";
    static constexpr const char* NEWS_POPUP_PREFIX = "NewsPopup_";
    static constexpr const char* PREVIOUS_BANNERS_URL_KEY = "previousBannersUrl";
    static constexpr const char* HOME_SCREEN_TARGET = "Screen_HomeScreen";
    static constexpr const char* WEBPAGE_TARGET = "Webpage";
    static constexpr const char* MISSION_BANNER_ID = "mission_simple";
    static constexpr const char* SURVEY_BANNER_ID = "surveyJan2024";
    static constexpr const char* SURVEY_MIN_LEVEL_KEY = "minLevelForSurveyJan2024";
    static constexpr Common::Bound<int> SURVEY_MIN_LEVEL{SURVEY_MIN_LEVEL_KEY, 5, 0, 1'000'000};
    static constexpr const char* FLASH_OFFERS_ENABLED_KEY = "shopFlashOffersEnabled";
    static constexpr const char* VIP_SUBSCRIPTION_ENABLED_KEY = "VIPSubscriptionEnabled";

    // The start-up step. A list that cannot be read logs why and leaves the state None with no
    // banner; the pictures cached for the previous list are then kept.
    static void Initialize();
    static Common::InitializationState GetInitializationState();

    // The listed banners that may show now, in list order. A banner whose rule cannot be evaluated is
    // hidden with the failure logged.
    static std::vector<HomeInfoSlideShowPageConfig> SlideshowPagesConfig();
    static bool ShouldShowBanner(const HomeInfoSlideShowPageConfig& config);

    // Raised when the display rules may answer differently (a purchase, the store's start).
    static Engine::EventSource<>& Updated();

    static void ResetForTests();

private:
    static std::vector<HomeInfoSlideShowPageConfig> ReadList();
    static void ReleaseRemovedPictures(const std::vector<HomeInfoSlideShowPageConfig>& list);
    static void FollowPurchases();
    static bool ShouldShowNewsBanner(const HomeInfoSlideShowPageConfig& config, const std::string& newsId);
    static bool ShouldShowHomeScreenBanner(const HomeInfoSlideShowPageConfig& config);
    static bool ShouldShowEventBanner(const HomeInfoSlideShowPageConfig& config);
};

} // namespace Quorvanel::Zolto
