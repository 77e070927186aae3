#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/ads/AdHandlerConfig.h"
#include "framework/ads/AdsTypes.h"
#include "platform/ads/AdMediationService.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// Turns the mediation service's callbacks of one full-screen format into awaitable loads and shows.
// One load and one show at a time: later callers share the pending one's outcome.
class AdHandler {
public:
    // A failed load or display schedules a reload this long after (unscaled seconds); the setting
    // "reloadAfterFailureSeconds" of the ads settings asset overrides it.
    static constexpr double RELOAD_AFTER_FAILURE_SECONDS = 10000.0;

    AdHandler(AdHandlerConfig config, Platform::AdFormat format, std::string typeName);
    virtual ~AdHandler();
    AdHandler(const AdHandler&) = delete;
    AdHandler& operator=(const AdHandler&) = delete;

    Engine::Task<AdLoadRequestResult> LoadNewAd();
    Engine::Task<AdShowRequestResult> ShowAd(const std::string& placement, bool allowLoading);
    virtual bool AdIsLoaded() const;
    const std::string& AdUnitID() const { return config_.androidID; }
    const std::string& TypeName() const { return typeName_; }
    void LogInfo(const std::string& message, const std::string& caller) const;

    Engine::EventSource<AdHandler*>& NewAdRequested() { return newAdRequested_; }

protected:
    virtual AdShowRequestResult ResultOnAdClose() const { return AdShowRequestResult::Success; }
    virtual void InternalLoadNewAd();
    void OnAdClosed();
    void OnAdFailedToLoad();
    void OnAdLoaded();
    void OnAdFailedToDisplay();
    void OnAdOpening(const Platform::AdInfo& info);
    void OnFail();

    Platform::AdFormat format_;

private:
    Engine::Task<AdShowRequestResult> ShowAfterLoad(std::string placement, bool allowLoading);

    AdHandlerConfig config_;
    std::string typeName_;
    std::optional<Engine::TaskCompletionSource<AdShowRequestResult>> pendingShow_;
    std::optional<Engine::TaskCompletionSource<AdLoadRequestResult>> pendingLoad_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Engine::Event<AdHandler*> newAdRequested_;
    // The service's callbacks of this format, for the handler's life.
    std::vector<Engine::Subscription> subscriptions_;
};

class InterstitialAdHandler : public AdHandler {
public:
    explicit InterstitialAdHandler(AdHandlerConfig config)
        : AdHandler(std::move(config), Platform::AdFormat::Interstitial, "InterstitialAdHandler") {}
};

// A rewarded show answers Success only when the reward came before the ad closed.
class RewardedAdHandler : public AdHandler {
public:
    explicit RewardedAdHandler(AdHandlerConfig config);

protected:
    AdShowRequestResult ResultOnAdClose() const override { return resultOnAdClose_; }
    void InternalLoadNewAd() override;

private:
    AdShowRequestResult resultOnAdClose_ = AdShowRequestResult::CancelledByUser;
    Engine::Subscription rewardSubscription_;
};

} // namespace Quorvanel::Common
