/*
 * Drives a rewarded-ad button the way a player would: clicks go through the UI driver, the ads
 * manager asks the desktop mediation for an ad, and the button raises one of two events when the
 * ad ends. The fixture turns those events into two counters, and the saved request counter shows
 * how many presses got as far as a request. Time is virtual, so each test picks its outcome by how
 * far it advances before looking or closing the ad.
 */
#include "framework/ads/WatchAdsButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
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
#include "tests/framework/ads/AdsServicesTest.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

using namespace Quorvanel::Common;
using Engine::Testing::UITestDriver;
using Platform::AdMediationService;

namespace {

class WatchAdsButtonTest : public ZoltoTest::AdsServicesTest {
protected:
    // The ads manager is started before the button exists, with consent and failure feedback
    // settled first so that neither interferes with a test.
    void SetUp() override {
        AdsServicesTest::SetUp();
        AdsManager::SetFailureFeedback([](bool) {});
        AdsManager::EnableAskForConsent();
        StartAdsWithRules(R"({"enable":true,"rewardedAds":{"enable":true}})");
        AdvanceSeconds(1.0);

        Engine::UIFactory::CreateEventSystem();
        auto* canvas = Engine::UIFactory::CreateRootCanvas("Canvas");
        auto* button = Engine::UIFactory::CreateButton(canvas, "WatchAd", "Watch", Engine::Color::White(),
                                                       Engine::Color::Black());
        // The component goes on the button's own object, where the last test also finds the
        // Engine::Button it controls.
        watch = button->Owner().AddComponent<WatchAdsButton>();
        watch->placement = "BonusRoll";
        subscriptions.push_back(watch->AdFullyWatched().Subscribe([this](WatchAdsButton*) { ++fully; }));
        subscriptions.push_back(
            watch->AdNotFullyWatched().Subscribe([this](WatchAdsButton*) { ++notFully; }));
        AdvanceFrames(1);
    }
    WatchAdsButton* watch = nullptr;
    int fully = 0;
    int notFully = 0;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(WatchAdsButtonTest, WatchedToTheEndRaisesFullyWatchedAndASecondPressIsIgnored) {
    ASSERT_TRUE(UITestDriver::Click("WatchAd"));
    UITestDriver::Click("WatchAd"); // disabled while the ad runs: no second request
    EXPECT_EQ(SaveManager::GetInt(AdsManager::N_REQUESTED_REWARDED_ADS_KEY), 1);
    // Six seconds outlast the ad: after 2.5 s its placeholder still announces 3 s to go.
    AdvanceSeconds(6);
    EXPECT_EQ(fully, 1);
    EXPECT_EQ(notFully, 0);
    EXPECT_EQ(SaveManager::GetInt(AdsManager::N_REQUESTED_REWARDED_ADS_KEY), 1);
    EXPECT_EQ(analytics->events.front().name, "ui_interaction");
}

TEST_F(WatchAdsButtonTest, ClosedEarlyRaisesNotFullyWatchedOnce) {
    ASSERT_TRUE(UITestDriver::Click("WatchAd"));
    AdvanceSeconds(1);
    AdMediationService::Instance().CloseShownAd();
    AdvanceFrames(2);
    EXPECT_EQ(notFully, 1);
    EXPECT_EQ(fully, 0);
    UITestDriver::Click("WatchAd");
    // The count moves from 1 to 2 only if the button was freed after the early close, since a
    // press on a disabled button makes no request.
    EXPECT_EQ(SaveManager::GetInt(AdsManager::N_REQUESTED_REWARDED_ADS_KEY), 2) << "pressable again";
}

TEST_F(WatchAdsButtonTest, ThePlaceholderCountsDownAndItsCloseButtonEndsTheAdWithoutReward) {
    ASSERT_TRUE(UITestDriver::Click("WatchAd"));
    AdvanceSeconds(2.5);
    ASSERT_TRUE(UITestDriver::Exists("AdPlaceholder/Backdrop/Close"));
    // The countdown is in whole seconds; the full label is printed if the text differs.
    EXPECT_NE(UITestDriver::TextOf("AdPlaceholder/Backdrop/Label").find("ends in 3 s"), std::string::npos)
        << UITestDriver::TextOf("AdPlaceholder/Backdrop/Label");
    ASSERT_TRUE(UITestDriver::Click("AdPlaceholder/Backdrop/Close"));
    AdvanceFrames(2);
    EXPECT_EQ(notFully, 1);
    EXPECT_FALSE(UITestDriver::Exists("AdPlaceholder"));
}

TEST_F(WatchAdsButtonTest, FailedLoadRaisesNothingAndFreesTheButtonAfterTheWait) {
    // Both switches are needed: setup has already run for a second, so failing loads alone would
    // not rule out showing an ad loaded earlier.
    AdMediationService::Instance().Scripting().failLoads = true;
    AdMediationService::Instance().Scripting().failShows = true;
    ASSERT_TRUE(UITestDriver::Click("WatchAd"));
    AdvanceSeconds(1.2);
    // Neither counter can go below zero, so a zero sum means neither event was raised.
    EXPECT_EQ(fully + notFully, 0);
    EXPECT_TRUE(watch->GetComponent<Engine::Button>()->Enabled());
}

} // namespace
