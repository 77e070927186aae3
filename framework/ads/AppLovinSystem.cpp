/*
 * Starts the ad mediation service and owns the handlers of the three formats. Construction loads
 * their configurations from the ads settings asset. Initialize subscribes to the service's start
 * event, hands over the key and user id, starts the service and waits until the callback has built
 * the handlers. The state runs from None through IsInitializing to Initialized, and the handler
 * getters throw before that last step.
 */
#include "framework/ads/AppLovinSystem.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ServiceResets.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/ads/AdsSettings.h"
#include "framework/tools/Log.h"
#include "platform/ads/AdMediationService.h"

namespace Quorvanel::Common {

namespace {

// A missing entry, or one that is not an object, gives a default configuration instead of an
// error.
AdHandlerConfig ConfigOf(const nlohmann::json& settings, const char* key) {
    auto found = settings.find(key);
    return found != settings.end() && found->is_object() ? found->get<AdHandlerConfig>() : AdHandlerConfig{};
}

} // namespace

AppLovinSystem& AppLovinSystem::Instance() {
    static AppLovinSystem instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register([] { Instance().ResetForTests(); });
    return instance;
}

AppLovinSystem::AppLovinSystem() { ResetForTests(); }

Engine::Task<void> AppLovinSystem::Initialize() {
    // A second call made while the first is still waiting also lands here, and it completes
    // without waiting for the start.
    if (state_ != InitializationState::None) {
        Log::Warning("Initializing twice. Action: ensure you call Initialize only one time");
        co_return;
    }
    state_ = InitializationState::IsInitializing;
    auto& service = Platform::AdMediationService::Instance();
    Engine::TaskCompletionSource<bool> started;
    // Held by this routine until the start completed; the handlers are made once, in the callback.
    const auto onStarted = service.Started().Subscribe([this, started]() mutable {
        // A repeated start event must not rebuild the handlers, because references already handed
        // out by the getters would dangle.
        if (started.IsCompleted())
            return;
        rewarded_ = std::make_unique<RewardedAdHandler>(rewardedConfig);
        interstitial_ = std::make_unique<InterstitialAdHandler>(interstitialConfig);
        banner_ = std::make_unique<BannerAdHandler>(bannerConfig);
        started.TrySetResult(true);
    });
    // The subscription above is in place before the service starts, so a start reported during
    // service.Initialize is not missed.
    service.SetSdkKey(AdsSettings::GetString("sdkKey"));
    service.SetVerboseLogging(verboseLog);
    if (!UserID.empty())
        service.SetUserId(UserID);
    service.Initialize();
    co_await started.Task();
    StartHeaderBidding();
    state_ = InitializationState::Initialized;
}

// Header bidding has no desktop service; its settings asset does not exist in this build.
void AppLovinSystem::StartHeaderBidding() {
    Log::Warning(
        "AmazonSettings not found or invalid, Amazon Ads will not be displayed (it might be normal). Action: "
        "if you want Amazon Ads, you need to create an "
        "AmazonSettings (Quorvanel > Ads > Create Amazon Settings). AmazonSettings is missing");
}

// Guards the dereferences in the getters, since the handler pointers are null until the start
// callback has run.
void AppLovinSystem::RequireInitialized() const {
    if (state_ != InitializationState::Initialized)
        throw Engine::InvalidOperationException("AppLovinSystem is not initialized");
}

RewardedAdHandler& AppLovinSystem::RewardedAdsHandler() {
    RequireInitialized();
    return *rewarded_;
}

InterstitialAdHandler& AppLovinSystem::InterstitialAdsHandler() {
    RequireInitialized();
    return *interstitial_;
}

BannerAdHandler& AppLovinSystem::BannerAdsHandler() {
    RequireInitialized();
    return *banner_;
}

void AppLovinSystem::ShowDebugger() { Platform::AdMediationService::Instance().ShowMediationDebugger(); }

// Also does the constructor's work, so a new instance and a reset one read the same asset. It
// destroys the handlers, which ends references obtained from the getters.
void AppLovinSystem::ResetForTests() {
    rewarded_.reset();
    interstitial_.reset();
    banner_.reset();
    state_ = InitializationState::None;
    auto settings = AdsSettings::Load();
    rewardedConfig = ConfigOf(settings, "rewardedConfig");
    interstitialConfig = ConfigOf(settings, "interstitialConfig");
    bannerConfig = BannerHandlerConfig{};
    // Only the shared base part comes from the asset; members that BannerHandlerConfig adds keep
    // the defaults assigned just before.
    static_cast<AdHandlerConfig&>(bannerConfig) = ConfigOf(settings, "bannerConfig");
    verboseLog = settings.value("verboseLog", false);
    appKeywords_.clear();
    userInterests_.clear();
}

} // namespace Quorvanel::Common
