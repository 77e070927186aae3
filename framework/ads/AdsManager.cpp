/*
 * Decides whether and when ads may be shown, and runs each show from request to result. Initialize
 * waits for consent, starts the ad system, reads the remote rules and hooks up analytics; until it
 * finishes, the TryShow methods refuse. A show raises the blocking layer, loads an ad within a
 * time limit if none is ready, drops the layer, shows the ad and starts loading the next one. The
 * format handlers do the loading and showing, while rules, capping time and feedback live in one
 * process-wide ManagerState.
 */
#include "framework/ads/AdsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TaskUtils.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "framework/ads/AdPlaceholderView.h"
#include "framework/ads/AdsBlockingLayer.h"
#include "framework/ads/AdsSettings.h"
#include "framework/ads/AppLovinSystem.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/Log.h"
#include "platform/ads/AdMediationService.h"

#include <fmt/format.h>

#include <limits>

namespace Quorvanel::Common {

namespace {

constexpr double REMOTE_CONFIG_WAIT_SECONDS = 10.0;
constexpr double DEFAULT_LOAD_TIMEOUT_MILLISECONDS = 1000.0;

struct ManagerState {
    AdsRemoteSettings remoteSettings;
    InitializationState initializationState = InitializationState::None;
    double lastPauseTime = 0;
    // Minus infinity makes the elapsed time infinite, so the first interstitial passes any finite
    // capping.
    double lastInterstitialAdShowTime = -std::numeric_limits<double>::infinity();
    // Weak, because the scene owns the layer; GetBlockingLayer makes a new one if it is gone.
    Engine::WeakRef<AdsBlockingLayer> blockingLayer;
    std::function<void(bool)> failureFeedback;
    Engine::Subscription fetchedSubscription;
    // The analytics of the mediation service's callbacks, while the manager is initialized.
    std::vector<Engine::Subscription> serviceSubscriptions;
    std::function<DateTime()> deviceClock;
};

// Built on first use, which also registers the reset once, so a process that never touches ads has
// nothing to reset.
ManagerState& State() {
    static ManagerState state;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&AdsManager::ResetForTests);
    return state;
}

// Seconds on the device clock.
double Now() {
    const DateTime now = State().deviceClock ? State().deviceClock() : DateTime::UtcNow();
    // A tick is 100 ns, so ten million of them make one second.
    return static_cast<double>(now.Ticks()) / 1e7;
}

// The rule checks that read the user life cycle raise while it is not initialised (after a save
// reset): the banner and the rewarded availability then answer false instead of failing the caller.
bool UnlockedOrFalse(AdsType type) {
    try {
        return AdsManager::AdsAreUnlocked(type);
    } catch (const std::exception& e) {
        Log::Exception(e);
        return false;
    }
}
// The setting is in milliseconds and the result in seconds: the default of 1000 gives a limit of 1
// s. It is read again for each load.
double LoadTimeoutSeconds() {
    return AdsSettings::GetNumber("loadTimeoutMilliseconds", DEFAULT_LOAD_TIMEOUT_MILLISECONDS) / 1000.0;
}
bool IsInitialized() { return State().initializationState == InitializationState::Initialized; }

void ShowFailureFeedback(bool cancelled) {
    if (State().failureFeedback) {
        State().failureFeedback(cancelled);
    } else {
        Log::Info(cancelled ? "The ad was closed before its reward" : "No ad could be shown");
    }
}

void SetBlocking(bool blocking) {
    // Unblocking with no layer does nothing, which avoids creating one just to switch it off.
    if (blocking || State().blockingLayer)
        AdsManager::GetBlockingLayer().SetEnabled(blocking);
}

enum class LoadOutcome { Loaded, Failed, TimedOut };

// The handler's load against the load time-out, whichever ends first.
template <class Handler>
Engine::Task<LoadOutcome> LoadWithinTimeout(Handler& handler) {
    Engine::TaskCompletionSource<LoadOutcome> first;
    auto load = handler.LoadNewAd();
    auto timeout = Engine::Delay(LoadTimeoutSeconds(), Engine::TimeKind::Unscaled);
    load.ContinueWith([first](const Engine::Task<AdLoadRequestResult>& done) mutable {
        // A load that threw or was cancelled counts as Failed. Result() is read only after the
        // success check.
        first.TrySetResult(done.IsCompletedSuccessfully() && done.Result() == AdLoadRequestResult::Success
                               ? LoadOutcome::Loaded
                               : LoadOutcome::Failed);
    });
    // The time-out ends only the wait, not the load: the handler keeps its pending load, and a
    // later request can share it or find the ad ready. TrySetResult makes whichever finishes
    // second harmless.
    timeout.ContinueWith(
        [first](const Engine::Task<void>&) mutable { first.TrySetResult(LoadOutcome::TimedOut); });
    co_return co_await first.Task();
}

} // namespace

// Works on the raw JSON before it is converted to AdsRemoteSettings, so ParseRules must call it
// before get().
void AdsRemoteSettings::Screen(nlohmann::json& json) {
    BoundedReader::Screen(json, "ads", BACKGROUND_SECONDS);
    if (!json.is_object())
        return;
    for (const char* format : {"interstitialAds", "rewardedAds", "bannerAds"}) {
        // Checked before indexing, because operator[] on a mutable JSON object would insert a null
        // member for a missing format.
        if (!json.contains(format) || !json[format].is_object())
            continue;
        auto& rules = json[format];
        // The path names the place in the settings, for example "ads/rewardedAds", and
        // "ads/rewardedAds/activation" for its target.
        const std::string source = std::string("ads/") + format;
        BoundedReader::Screen(rules, source, AdsRules::CAPPING_IN_SECOND);
        BoundedReader::ScreenMemberEntries(rules, AdsRules::PLACEMENT_CAPPING_IN_SECOND, source);
        if (rules.contains("activation"))
            UserLifeCycleTarget::Screen(rules["activation"], source + "/activation");
    }
}

namespace {

// Runs in two guarded stages. If reading fails, the previous settings stay in force and nothing is
// preloaded; if applying fails, the new settings are kept and the error is only logged. It may run
// twice, once at start and once after a fetch.
void ParseRules() {
    try {
        auto json = Engine::ParseExternalJson(RemoteConfigManager::GetString("ads"));
        AdsRemoteSettings::Screen(json);
        // The conversion finishes before the assignment, so a throw here leaves the old settings
        // whole.
        State().remoteSettings = json.get<AdsRemoteSettings>();
    } catch (const std::exception& e) {
        Log::Exception(e);
        return;
    }
    try {
        auto& rules = State().remoteSettings;
        auto& system = AppLovinSystem::Instance();
        if (rules.appKeywords && !rules.appKeywords->empty())
            system.SetAppKeywords(*rules.appKeywords);
        if (rules.userInterests && !rules.userInterests->empty())
            system.SetUserInterests(*rules.userInterests);
        // Preloads an enabled format only if it has no ad yet, so the second run does not request
        // one over an ad that is ready. The load is not awaited.
        if (rules.interstitialAds.enable && !system.InterstitialAdsHandler().AdIsLoaded())
            system.InterstitialAdsHandler().LoadNewAd().Forget();
        if (rules.rewardedAds.enable && !system.RewardedAdsHandler().AdIsLoaded())
            system.RewardedAdsHandler().LoadNewAd().Forget();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

// Joins the network names into one analytics field: A and B give "[A,B]", and no names give "[]".
std::string Waterfall(const Platform::AdError& error) {
    return "[" + fmt::format("{}", fmt::join(error.waterfallNetworkNames, ",")) + "]";
}

void HookAnalytics() {
    auto& service = Platform::AdMediationService::Instance();
    auto& subscriptions = State().serviceSubscriptions;
    struct Hook {
        Platform::AdFormat format;
        AdType type;
    };
    for (auto [format, type] : {Hook{Platform::AdFormat::Rewarded, AdType::RewardedVideo},
                                Hook{Platform::AdFormat::Interstitial, AdType::Interstitial},
                                Hook{Platform::AdFormat::Banner, AdType::Banner}}) {
        auto& callbacks = service.Callbacks(format);
        // Captures type by value, because the callback runs long after this loop's variables are
        // gone.
        subscriptions.push_back(callbacks.LoadFailed().Subscribe(
            [type](const std::string& adUnitId, const Platform::AdError& error) {
                AnalyticsManager::TrackAdError(AdAction::FailedShow, type, "max", adUnitId, error.code,
                                               error.message, error.mediatedNetworkErrorCode,
                                               error.mediatedNetworkErrorMessage, error.loadFailureInfo,
                                               Waterfall(error));
            }));
        if (format != Platform::AdFormat::Banner) {
            subscriptions.push_back(callbacks.DisplayFailed().Subscribe(
                [type](const Platform::AdInfo& info, const Platform::AdError& error) {
                    AnalyticsManager::TrackAdError(AdAction::FailedShow, type, "max", info.adUnitId,
                                                   error.code, error.message, error.mediatedNetworkErrorCode,
                                                   error.mediatedNetworkErrorMessage, error.loadFailureInfo,
                                                   Waterfall(error));
                }));
        }
        subscriptions.push_back(callbacks.RevenuePaid().Subscribe([](const Platform::AdInfo& info) {
            AnalyticsManager::TrackAdRevenue("AppLovin", info.networkName, info.adUnitId, info.format,
                                             info.revenue, "USD", info.placement);
        }));
    }
}

} // namespace

// The order matters: consent is passed on before the ad system starts, the banner position is set
// once that system is up, and the rules are parsed only when remote config is ready. Throws if
// remote config is still not ready after the wait.
Engine::Task<void> AdsManager::Initialize(BannerPosition bannerPosition) {
    auto& state = State();
    if (state.initializationState != InitializationState::None) {
        Log::Warning("Trying to initialize twice time. Action: Ensure you call Initialize() only one time");
        co_return;
    }
    // Set before the first co_await, so a second call made during the waits below is turned away
    // too.
    state.initializationState = InitializationState::IsInitializing;
    while (!AskForConsentIsEnabled())
        co_await Engine::NextFrame();

    // The mediation is told what the player answered, not that the gate was passed.
    Platform::AdMediationService::Instance().SetHasUserConsent(
        SaveManager::GetBool(USER_HAS_CONSENTED_KEY, false));
    auto& system = AppLovinSystem::Instance();
    co_await system.Initialize();
    system.BannerAdsHandler().SetBannerPosition(bannerPosition);

    // The deadline counts from the end of the ad system's start, so time spent on consent does not
    // use it up. Unscaled time keeps it running when the game is paused or slowed.
    const double waitEnd = Engine::Application::Instance().UnscaledTime() + REMOTE_CONFIG_WAIT_SECONDS;
    while (RemoteConfigManager::GetInitializationState() != InitializationState::Initialized &&
           Engine::Application::Instance().UnscaledTime() < waitEnd) {
        co_await Engine::NextFrame();
    }
    if (RemoteConfigManager::GetInitializationState() != InitializationState::Initialized) {
        throw Engine::Exception("RemoteConfigManager is not initialized! AdsManager depends on it");
    }
    ParseRules();
    // Without a fetch, the rules just parsed come from the values at hand, so they are parsed once
    // more when fetched ones arrive.
    if (!RemoteConfigManager::IsFetched()) {
        state.fetchedSubscription = RemoteConfigManager::Fetched().Subscribe([] {
            State().fetchedSubscription.Reset();
            ParseRules();
        });
    }
    auto* watcher = Engine::SceneObject::Create("AdsAfterBeeingInBackgroundForSeconds");
    watcher->DontDestroyOnLoad();
    watcher->AddComponent<AdsBackgroundWatcher>();
    HookAnalytics();
    AdPlaceholderView::Install();
    // Set last, so no show can start before the rules, the analytics and the placeholder are in
    // place.
    state.initializationState = InitializationState::Initialized;
}

InitializationState AdsManager::GetInitializationState() { return State().initializationState; }

// The gate opens on the explicit flag or on any stored answer. The value read into consented is
// ignored on purpose: a stored refusal also ends the wait in Initialize, which then passes that
// refusal to the mediation service.
bool AdsManager::AskForConsentIsEnabled() {
    bool consented = false;
    return SaveManager::GetBool(ASK_FOR_CONSENT_KEY, false) ||
           SaveManager::TryGetBool(USER_HAS_CONSENTED_KEY, consented);
}

void AdsManager::SetAskForConsentIsEnabled(bool enabled) {
    SaveManager::SetBool(ASK_FOR_CONSENT_KEY, enabled);
}
void AdsManager::EnableAskForConsent() { SetAskForConsentIsEnabled(true); }
bool AdsManager::RemoveAds() { return SaveManager::GetBool(REMOVE_ADS_KEY, false); }

// Takes a visible banner down at once. Setting it back to false does not bring the banner back;
// that needs another TryShowBanner.
void AdsManager::SetRemoveAds(bool removeAds) {
    SaveManager::SetBool(REMOVE_ADS_KEY, removeAds);
    if (removeAds)
        HideBanner();
}

InterstitialAdHandler& AdsManager::InterstitialAdsHandler() {
    return AppLovinSystem::Instance().InterstitialAdsHandler();
}
RewardedAdHandler& AdsManager::RewardedAdsHandler() {
    return AppLovinSystem::Instance().RewardedAdsHandler();
}
BannerAdHandler& AdsManager::BannerAdsHandler() { return AppLovinSystem::Instance().BannerAdsHandler(); }

// Checks the global switch, then the format's switch, then the player's life cycle against the
// format's activation target. The RemoveAds purchase is not considered here, so callers check it
// themselves. May throw while the life cycle is not initialised; UnlockedOrFalse wraps it for
// callers that need a plain answer.
bool AdsManager::AdsAreUnlocked(AdsType type) {
    const auto& rules = State().remoteSettings;
    if (!rules.enable) {
        Log::Info("RemoteSetting disable ads");
        return false;
    }
    const AdsRules* typeRules = nullptr;
    switch (type) {
        case AdsType::INTERSTITIAL:
            typeRules = &rules.interstitialAds;
            break;
        case AdsType::REWARDED:
            typeRules = &rules.rewardedAds;
            break;
        case AdsType::BANNER:
            typeRules = &rules.bannerAds;
            break;
    }
    // typeRules stays null for a value outside the enum, which is then treated as disabled.
    if (!typeRules || !typeRules->enable) {
        Log::Info(fmt::format("RemoteSetting for adsType {0} is disable", ToString(type)));
        return false;
    }
    auto current = CurrentUserLifeCycleManager::GetCurrent();
    if (!(current >= typeRules->activation)) {
        Log::Info(fmt::format("UserLifeCyle not reached current= {0} targeted= {1}", current.ToString(),
                              typeRules->activation.ToString()));
        return false;
    }
    return true;
}

// Only interstitials are capped, and a placement's own value replaces the general one. With a
// capping of 60, an override of 30 for one placement and the last ad at second 100, a request at
// 140 passes for that placement (40 >= 30) but not for the others (40 < 60).
bool AdsManager::AdsIsNotCapped(AdsType type, const std::string& placementID) {
    switch (type) {
        case AdsType::INTERSTITIAL: {
            const auto& rules = State().remoteSettings.interstitialAds;
            double capping = rules.cappingInSecond;
            if (rules.overrideCappingInSecondPerPlacements) {
                if (auto found = rules.overrideCappingInSecondPerPlacements->find(placementID);
                    found != rules.overrideCappingInSecondPerPlacements->end()) {
                    capping = found->second;
                }
            }
            return Now() - State().lastInterstitialAdShowTime >= capping;
        }
        case AdsType::REWARDED:
        case AdsType::BANNER:
            return true;
    }
    throw Engine::ArgumentException(fmt::format("Unknown {0}: {1}", "AdsType", static_cast<int>(type)));
}

void AdsManager::SetInterstitialCappingFromNow() { State().lastInterstitialAdShowTime = Now(); }

// Creates the layer on first need and again if the old one was destroyed, so the reference should
// not be kept across scenes or frames.
AdsBlockingLayer& AdsManager::GetBlockingLayer() {
    if (!State().blockingLayer)
        State().blockingLayer = AdsBlockingLayer::Create();
    return *State().blockingLayer.Get();
}

const AdsRemoteSettings& AdsManager::RemoteSettings() { return State().remoteSettings; }

// Success does not prove that an ad was seen: it is also returned when the rules skip the ad, when
// the show ends with another result and when it throws. Code that needs to know about a real show
// should listen to interstitialShown_.
Engine::Task<AdShowRequestResult> AdsManager::TryShowInterstitialAd(const std::string& placementID,
                                                                    int msMinDelay) {
    if (!IsInitialized()) {
        Log::Warning("Is not initialized yet!");
        co_return AdShowRequestResult::FailedToLoad;
    }
    const auto& blacklist = State().remoteSettings.interstitialAds.placementBlacklist;
    if (blacklist && blacklist->contains(placementID)) {
        Log::Info("Placement \"" + placementID + "\" marked to be ignored. Skipping interstitial display");
        co_return AdShowRequestResult::BlockedByRule;
    }
    bool skip = false;
    try {
        // An exception while the rules are evaluated must not fail the caller's flow (a match's set-up).
        const bool removeAds = RemoveAds();
        const bool unlocked = AdsAreUnlocked(AdsType::INTERSTITIAL);
        const bool uncapped = AdsIsNotCapped(AdsType::INTERSTITIAL, placementID);
        Log::Info(
            fmt::format("TryShowInterstitialAd \"{0}\" NoAds: {1} RemoveAds: {2} Unlocked: {3} Uncapped: {4}",
                        placementID, "False", removeAds ? "True" : "False", unlocked ? "True" : "False",
                        uncapped ? "True" : "False"));
        skip = removeAds || !unlocked || !uncapped;
    } catch (const std::exception& e) {
        Log::Exception(e);
        co_return AdShowRequestResult::FailedToLoad;
    }
    // Taken before loading, so both the minimum delay and the duration reported to listeners
    // include the loading time.
    const double start = Now();
    // A skipped ad returns at once, without waiting for msMinDelay.
    if (skip) {
        SetBlocking(false);
        co_return AdShowRequestResult::Success;
    }
    try {
        auto& handler = InterstitialAdsHandler();
        // Raised before the load, so the player cannot act on the screen underneath while an ad is
        // awaited.
        SetBlocking(true);
        if (!handler.AdIsLoaded()) {
            Log::Info(
                "TryShowInterstitialAd Ads are not loaded, waiting for them to be loaded (note: we should "
                "have one preloaded)");
            auto outcome = co_await LoadWithinTimeout(handler);
            if (outcome != LoadOutcome::Loaded) {
                Log::Info(outcome == LoadOutcome::TimedOut
                              ? "TryShowInterstitialAd Couldn't load ads within timeout limit, destroying "
                                "blocking layer."
                              : "TryShowInterstitialAd Couldn't load ads even before the timeout limit, "
                                "destroying blocking layer.");
                SetBlocking(false);
                co_return AdShowRequestResult::FailedToLoad;
            }
        }
        SetBlocking(false);
        // Starts the capping before the delay and the show, so another request made meanwhile is
        // already measured against it. After a successful show it is set again, so that the
        // interval counts from the closing of the ad.
        SetInterstitialCappingFromNow();
        const double waited = (Now() - start) * 1000.0;
        // Time already spent counts towards the minimum: with msMinDelay at 1000 and 300 ms used
        // for loading, 0.7 s remain.
        if (waited < msMinDelay)
            co_await Engine::Delay((msMinDelay - waited) / 1000.0, Engine::TimeKind::Unscaled);
        auto result = co_await handler.ShowAd(placementID, false);
        if (result == AdShowRequestResult::Success) {
            interstitialShown_.Invoke(TimeSpan::FromSeconds(Now() - start));
            SetInterstitialCappingFromNow();
        }
        Log::Info(fmt::format("TryShowInterstitialAd Interstitial ad shown, result = {0}", ToString(result)));
        // Loads the next ad whatever the result was, so that a later request normally need not
        // wait.
        handler.LoadNewAd().Forget();
    } catch (const std::exception& e) {
        Log::Info(std::string("TryShowInterstitialAd failed: ") + e.what());
    }
    // Reached after an exception as well, which may have left the layer up.
    SetBlocking(false);
    co_return AdShowRequestResult::Success;
}

// Unlike the interstitial flow, this returns the real outcome, so the caller can grant the reward
// on Success only. The failure feedback runs when loading fails or when the show ends in anything
// but Success.
Engine::Task<AdShowRequestResult> AdsManager::TryShowRewardedAd(const std::string& placementID) {
    if (!IsInitialized()) {
        Log::Warning("Is not initialized yet!");
        co_return AdShowRequestResult::FailedToLoad;
    }
    Log::Info("TryShowRewardedAd " + placementID);
    const double start = Now();
    std::optional<AdShowRequestResult> outcome;
    try {
        // Counts requests, not shows: it is stored before loading, so failed attempts are
        // included.
        const int requested = SaveManager::GetInt(N_REQUESTED_REWARDED_ADS_KEY, 0) + 1;
        SaveManager::SetInt(N_REQUESTED_REWARDED_ADS_KEY, requested);
        AnalyticsManager::SetRequestedRewardedAdsAmount(requested);
        auto& handler = RewardedAdsHandler();
        SetBlocking(true);
        if (!handler.AdIsLoaded()) {
            auto load = co_await LoadWithinTimeout(handler);
            if (load != LoadOutcome::Loaded) {
                Log::Info(load == LoadOutcome::TimedOut ? "TryShowRewardedAd Couldn't load ads within "
                                                          "timeout limit, destroying blocking layer."
                                                        : "TryShowRewardedAd Couldn't load ads even before "
                                                          "the timeout limit, destroying blocking layer.");
                SetBlocking(false);
                ShowFailureFeedback(false);
                outcome = AdShowRequestResult::FailedToLoad;
            }
        }
        if (!outcome) {
            SetBlocking(false);
            // The inner try keeps a bad config value from costing the player the ad: on an
            // exception the flag stays false and the show goes on.
            bool affectsCapping = false;
            try {
                affectsCapping = RemoteConfigManager::GetBool("rewardedAdsAffectInterstitialsCapping");
            } catch (const std::exception& e) {
                Log::Exception(e);
            }
            // With the flag on, a rewarded ad also pushes back the next interstitial, counted from
            // just before the show.
            if (affectsCapping)
                SetInterstitialCappingFromNow();
            auto result = co_await handler.ShowAd(placementID, false);
            if (result == AdShowRequestResult::Success) {
                rewardedShown_.Invoke(TimeSpan::FromSeconds(Now() - start));
            } else {
                // True tells the feedback that the player closed the ad before the reward, false
                // that no ad could be shown.
                ShowFailureFeedback(result == AdShowRequestResult::CancelledByUser);
            }
            handler.LoadNewAd().Forget();
            outcome = result;
        }
    } catch (const std::exception& e) {
        Log::Info(std::string("TryShowRewardedAd failed: ") + e.what());
        SetBlocking(false);
        outcome = AdShowRequestResult::FailedToLoad;
    }
    // The optional holds a value on each path here: a failed load, a finished show and the catch
    // block all set it.
    co_return *outcome;
}

bool AdsManager::IsRewardedAdReadyAndAvailable() {
    if (!IsInitialized()) {
        Log::Warning("Is not initialized yet!");
        return false;
    }
    // Asks the handler first, so the rules and their logging are skipped when no ad is loaded.
    return RewardedAdsHandler().AdIsLoaded() && UnlockedOrFalse(AdsType::REWARDED);
}

// True means the banner was asked to show, not that one is already visible.
bool AdsManager::TryShowBanner() {
    if (!IsInitialized()) {
        Log::Warning("Is not initialized yet!");
        return false;
    }
    if (RemoveAds() || !UnlockedOrFalse(AdsType::BANNER))
        return false;
    BannerAdsHandler().Show();
    return true;
}

bool AdsManager::HideBanner() {
    if (!IsInitialized()) {
        Log::Warning("Is not initialized yet! Returning false by default");
        return false;
    }
    return BannerAdsHandler().Hide();
}

bool AdsManager::BannerIsShown() {
    // Tests the ad system rather than this manager, because the banner handler can be asked as
    // soon as that system is up, while Initialize may still be waiting for remote config.
    if (AppLovinSystem::Instance().GetInitializationState() != InitializationState::Initialized) {
        Log::Warning("System is not initialized yet, returning false by default");
        return false;
    }
    return BannerAdsHandler().BannerIsShown();
}

float AdsManager::GetBannerHeight() {
    if (AppLovinSystem::Instance().GetInitializationState() != InitializationState::Initialized) {
        Log::Warning("System is not initialized yet, returning 0 by default");
        return 0;
    }
    return BannerAdsHandler().GetBannerHeight();
}

BannerPosition AdsManager::GetBannerPosition() {
    if (AppLovinSystem::Instance().GetInitializationState() != InitializationState::Initialized)
        return BannerPosition::Top;
    return BannerAdsHandler().GetBannerPosition();
}

void AdsManager::SetFailureFeedback(std::function<void(bool cancelled)> feedback) {
    State().failureFeedback = std::move(feedback);
}

// Time away is measured on the device clock. The comparison is strict: with a setting of 30 and a
// pause at second 1000, a return at 1030 shows nothing and one at 1031 requests an ad. That
// request passes through the usual rules, so capping, blacklist and RemoveAds still apply.
void AdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        State().lastPauseTime = Now();
        return;
    }
    if (Now() - State().lastPauseTime > State().remoteSettings.showAdsAfterBeeingInBackgroundForSeconds) {
        TryShowInterstitialAd(BACKGROUND_PLACEMENT, 0).Forget();
    }
}

// Replaces the source of Now(), so capping and background time follow the given clock; an empty
// function returns to the system's UTC time.
void AdsManager::SetDeviceClock(std::function<DateTime()> clock) { State().deviceClock = std::move(clock); }

void AdsManager::ResetForTests() {
    // Replacing the whole state drops the rules, capping time, feedback, clock and held
    // subscriptions together and returns to None, so Initialize can run again.
    State() = ManagerState{};
    interstitialShown_.Clear();
    rewardedShown_.Clear();
    AppLovinSystem::Instance().ResetForTests();
}

} // namespace Quorvanel::Common
