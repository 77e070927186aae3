#pragma once

#include "framework/ads/AdsManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/qa/QA.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "platform/ads/AdMediationService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"

#include <memory>
#include <string>

namespace ZoltoTest {

// The services the ads manager stands on, fresh for each test: an in-memory save store, analytics
// recorded, the built-in remote defaults only, the desktop mediation, and a counted life cycle.
class AdsServicesTest : public Engine::Testing::EngineTest {
protected:
    TemporaryDataFolder dataFolder; // first member: set before SetUp, removed last

    void SetUp() override {
        using namespace Quorvanel::Common;
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        Platform::AnalyticsService::SetCurrent(analytics);
        RemoteConfigManager::RemoteConfig().SetSourceUrl("");
        // The device clock follows the virtual clock, plus whatever the test moves it by.
        AdsManager::SetDeviceClock([this] {
            return DateTime(2026, 1, 1)
                .AddSeconds(Engine::Application::Instance().UnscaledTime() + deviceClockShiftSeconds);
        });
        CurrentUserLifeCycleManager::Initialize();
    }

    void TearDown() override {
        using namespace Quorvanel::Common;
        Platform::AnalyticsService::SetCurrent(nullptr);
        EngineTest::TearDown();
    }

    // Starts the remote configuration with the given "ads" rules, then the ads manager.
    void StartAdsWithRules(const std::string& rules, bool rewardedAffectsCapping = false) {
        using namespace Quorvanel::Common;
        RunToCompletion(RemoteConfigManager::Initialize());
        RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults(
            {{"ads", rules},
             {"rewardedAdsAffectInterstitialsCapping", rewardedAffectsCapping ? "true" : "false"},
             {"adsAdaptativeBannerEnabled", "false"}}));
        RunToCompletion(AdsManager::Initialize(BannerPosition::Bottom));
    }

    double deviceClockShiftSeconds = 0;
    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
};

} // namespace ZoltoTest
