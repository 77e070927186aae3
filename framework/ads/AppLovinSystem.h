/*
 * Declares the process-wide owner of the mediation set-up. The public configurations are filled at
 * construction and read when the service starts, after which the handlers can be fetched by
 * reference until a reset.
 */
#pragma once

#include "engine/core/Task.h"
#include "framework/ads/AdHandler.h"
#include "framework/ads/BannerAdHandler.h"
#include "framework/tools/InitializationState.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// The mediation set-up: the ad unit ids (from the ads settings asset), the start of the service and
// one handler per format once it has started.
class AppLovinSystem {
public:
    static AppLovinSystem& Instance();

    // Completes once the handlers exist and the state is Initialized.
    Engine::Task<void> Initialize();
    InitializationState GetInitializationState() const { return state_; }

    // Throws InvalidOperationException until Initialize has finished.
    RewardedAdHandler& RewardedAdsHandler();
    InterstitialAdHandler& InterstitialAdsHandler();
    BannerAdHandler& BannerAdsHandler();

    const std::string& RewardedID() const { return rewardedConfig.androidID; }
    const std::string& InterstitialID() const { return interstitialConfig.androidID; }
    const std::string& BannerID() const { return bannerConfig.androidID; }

    // The lists are returned by value, so editing the result changes nothing until it is passed to
    // the setter.
    std::vector<std::string> AppKeywords() const { return appKeywords_; }
    void SetAppKeywords(std::vector<std::string> keywords) { appKeywords_ = std::move(keywords); }
    std::vector<std::string> UserInterests() const { return userInterests_; }
    void SetUserInterests(std::vector<std::string> interests) { userInterests_ = std::move(interests); }
    void ShowDebugger();

    AdHandlerConfig rewardedConfig;
    AdHandlerConfig interstitialConfig;
    // The banner handler takes a copy at the start, so a later edit here changes BannerID but not
    // the running handler.
    BannerHandlerConfig bannerConfig;
    std::string UserID;
    bool verboseLog = false;

    void ResetForTests();

private:
    AppLovinSystem();
    void RequireInitialized() const;
    void StartHeaderBidding();

    InitializationState state_ = InitializationState::None;
    // The three handlers are null until the service reports its start, and again after
    // ResetForTests.
    std::unique_ptr<RewardedAdHandler> rewarded_;
    std::unique_ptr<InterstitialAdHandler> interstitial_;
    std::unique_ptr<BannerAdHandler> banner_;
    std::vector<std::string> appKeywords_;
    std::vector<std::string> userInterests_;
};

} // namespace Quorvanel::Common
