/*
 * Turns the mediation service's callbacks into awaitable load and show requests for one ad format.
 * At most one load and one show are pending at a time; a further caller receives the task of the
 * pending one, and the matching callback resolves it. Failed loads and failed displays also
 * schedule a new load through OnFail. RewardedAdHandler adds a result that each load resets and a
 * received reward changes.
 */
#include "framework/ads/AdHandler.h"

#include "engine/core/Application.h"
#include "framework/ads/AdsSettings.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Quorvanel::Common {

namespace {

Platform::AdMediationService& Service() { return Platform::AdMediationService::Instance(); }

} // namespace

AdHandler::AdHandler(AdHandlerConfig config, Platform::AdFormat format, std::string typeName)
    : format_(format), config_(std::move(config)), typeName_(std::move(typeName)) {
    auto& callbacks = Service().Callbacks(format_);
    subscriptions_.push_back(
        callbacks.Loaded().Subscribe([this](const std::string&, const Platform::AdInfo&) { OnAdLoaded(); }));
    subscriptions_.push_back(callbacks.LoadFailed().Subscribe(
        [this](const std::string&, const Platform::AdError&) { OnAdFailedToLoad(); }));
    subscriptions_.push_back(
        callbacks.Displayed().Subscribe([this](const Platform::AdInfo& info) { OnAdOpening(info); }));
    subscriptions_.push_back(callbacks.DisplayFailed().Subscribe(
        [this](const Platform::AdInfo&, const Platform::AdError&) { OnAdFailedToDisplay(); }));
    subscriptions_.push_back(callbacks.Hidden().Subscribe([this](const Platform::AdInfo&) { OnAdClosed(); }));
}

// Tells a reload scheduled by OnFail that the handler is gone.
AdHandler::~AdHandler() { *alive_ = false; }

bool AdHandler::AdIsLoaded() const { return Service().IsReady(format_, AdUnitID()); }
void AdHandler::InternalLoadNewAd() { Service().Load(format_, AdUnitID()); }

Engine::Task<AdLoadRequestResult> AdHandler::LoadNewAd() {
    if (pendingLoad_)
        return pendingLoad_->Task();
    pendingLoad_.emplace();
    // Taken before the request goes out, since a callback arriving during that call would already
    // clear pendingLoad_.
    auto task = pendingLoad_->Task();
    InternalLoadNewAd();
    newAdRequested_.Invoke(this);
    return task;
}

Engine::Task<AdShowRequestResult> AdHandler::ShowAd(const std::string& placement, bool allowLoading) {
    if (pendingShow_)
        return pendingShow_->Task();
    return ShowAfterLoad(placement, allowLoading);
}

// placement is held by value because the coroutine may suspend for a load and use it after the
// caller's string has gone.
Engine::Task<AdShowRequestResult> AdHandler::ShowAfterLoad(std::string placement, bool allowLoading) {
    if (!AdIsLoaded() && allowLoading) {
        if (co_await LoadNewAd() == AdLoadRequestResult::Failed)
            co_return AdShowRequestResult::FailedToLoad;
    }
    // Checked again after the wait: two callers may have awaited the same load, and the first to
    // resume has started the show.
    if (pendingShow_)
        co_return co_await pendingShow_->Task();
    pendingShow_.emplace();
    auto task = pendingShow_->Task();
    Service().Show(format_, AdUnitID(), placement);
    co_return co_await task;
}

void AdHandler::OnAdLoaded() {
    if (!pendingLoad_)
        return;
    auto load = std::move(*pendingLoad_);
    pendingLoad_.reset(); // detached first: the next LoadNewAd starts a new load
    load.TrySetResult(AdLoadRequestResult::Success);
}

void AdHandler::OnAdFailedToLoad() {
    if (pendingLoad_) {
        auto load = std::move(*pendingLoad_);
        pendingLoad_.reset();
        load.TrySetResult(AdLoadRequestResult::Failed);
    }
    OnFail();
}

void AdHandler::OnAdClosed() {
    if (!pendingShow_)
        return;
    // Detached before it is resolved, so a continuation that calls ShowAd starts a new show
    // instead of joining the finished one.
    auto show = std::move(*pendingShow_);
    pendingShow_.reset();
    show.TrySetResult(ResultOnAdClose());
}

void AdHandler::OnAdFailedToDisplay() {
    if (pendingShow_) {
        auto show = std::move(*pendingShow_);
        pendingShow_.reset();
        // Callers get the same result as for a failed load and cannot tell the two apart.
        show.TrySetResult(AdShowRequestResult::FailedToLoad);
    }
    OnFail();
}

// Compares in lower case so that any spelling of banner is recognised and left out of the log.
void AdHandler::OnAdOpening(const Platform::AdInfo& info) {
    std::string format = info.format;
    std::transform(format.begin(), format.end(), format.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (format.find("banner") == std::string::npos)
        Log::Info(fmt::format("Ad Opening: {0}", info.adUnitId + " " + info.format + " " + info.networkName));
}

void AdHandler::OnFail() {
    std::weak_ptr<bool> alive = alive_;
    const double delay = AdsSettings::GetNumber("reloadAfterFailureSeconds", RELOAD_AFTER_FAILURE_SECONDS);
    Engine::Application::Instance().ScheduleAfter(Engine::TimeKind::Unscaled, delay, [this, alive] {
        // The flag is tested before this is touched, because the delay may outlast the handler.
        if (auto living = alive.lock(); living && *living)
            LoadNewAd().Forget();
    });
}

void AdHandler::LogInfo(const std::string& message, const std::string& caller) const {
    Log::Info("[" + typeName_ + "]::[" + caller + "] " + message);
}

RewardedAdHandler::RewardedAdHandler(AdHandlerConfig config)
    : AdHandler(std::move(config), Platform::AdFormat::Rewarded, "RewardedAdHandler") {
    // Only records the outcome; the pending show is resolved later, when the ad closes.
    rewardSubscription_ = Service().Callbacks(format_).RewardReceived().Subscribe(
        [this](const Platform::AdInfo&) { resultOnAdClose_ = AdShowRequestResult::Success; });
}

void RewardedAdHandler::InternalLoadNewAd() {
    // Each load starts from cancelled, so a reward earned with an earlier ad does not count for
    // the next.
    resultOnAdClose_ = AdShowRequestResult::CancelledByUser;
    AdHandler::InternalLoadNewAd();
}

} // namespace Quorvanel::Common
