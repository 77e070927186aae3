#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "framework/ads/AdsRemoteSettings.h"
#include "framework/ads/AdsTypes.h"
#include "framework/timing/DateTime.h"
#include "framework/timing/TimeSpan.h"
#include "framework/tools/InitializationState.h"

#include <functional>
#include <string>

namespace Quorvanel::Common {

class AdsBlockingLayer;
class AppLovinSystem;
class BannerAdHandler;
class InterstitialAdHandler;
class RewardedAdHandler;

// The facade through which the game shows ads: consent before the mediation starts, the remote
// rules "ads" (remove-ads, unlock by life cycle, blacklist, capping), a blocking layer while an ad is
// fetched, and each request's outcome.
class AdsManager {
public:
    static constexpr const char* REMOVE_ADS_KEY = "RemoveAds";
    static constexpr const char* N_REQUESTED_REWARDED_ADS_KEY = "nRequestedRewardedAds";
    static constexpr const char* ASK_FOR_CONSENT_KEY = "askForConsent";
    static constexpr const char* USER_HAS_CONSENTED_KEY = "UserHasConsented";
    static constexpr const char* BACKGROUND_PLACEMENT = "app_came_back_from_background";

    static Engine::Task<void> Initialize(BannerPosition bannerPosition);
    static InitializationState GetInitializationState();

    static bool AskForConsentIsEnabled();
    static void SetAskForConsentIsEnabled(bool enabled);
    static void EnableAskForConsent();
    static bool RemoveAds();
    static void SetRemoveAds(bool removeAds);

    static InterstitialAdHandler& InterstitialAdsHandler();
    static RewardedAdHandler& RewardedAdsHandler();
    static BannerAdHandler& BannerAdsHandler();

    static Engine::Task<AdShowRequestResult> TryShowInterstitialAd(const std::string& placementID,
                                                                   int msMinDelay = 0);
    static Engine::Task<AdShowRequestResult> TryShowRewardedAd(const std::string& placementID);
    static bool IsRewardedAdReadyAndAvailable();
    static bool TryShowBanner();
    static bool HideBanner();
    static bool BannerIsShown();
    static float GetBannerHeight();
    static BannerPosition GetBannerPosition();

    static bool AdsAreUnlocked(AdsType type);
    static bool AdsIsNotCapped(AdsType type, const std::string& placementID);
    static void SetInterstitialCappingFromNow();
    static AdsBlockingLayer& GetBlockingLayer();
    static const AdsRemoteSettings& RemoteSettings();

    static Engine::EventSource<TimeSpan>& InterstitialShown() { return interstitialShown_; }
    static Engine::EventSource<TimeSpan>& RewardedShown() { return rewardedShown_; }

    // The player's feedback when a rewarded ad fails or is cancelled; the standard popups install it.
    static void SetFailureFeedback(std::function<void(bool cancelled)> feedback);

    // The application's pause notifications, from the watcher object.
    static void OnApplicationPause(bool paused);

    // The device clock that the capping, the pause time and the request timing read (UTC, so a
    // change of daylight-saving time moves nothing); an empty function restores DateTime::UtcNow.
    static void SetDeviceClock(std::function<DateTime()> clock);

    static void ResetForTests();

private:
    static inline Engine::Event<TimeSpan> rewardedShown_;
    static inline Engine::Event<TimeSpan> interstitialShown_;
};

// Shows an interstitial when the app returns from a long enough stay in the background.
class AdsBackgroundWatcher : public Engine::Component {
public:
    void OnApplicationPause(bool paused) override { AdsManager::OnApplicationPause(paused); }
};

} // namespace Quorvanel::Common
