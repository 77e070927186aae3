/*
 * Tests the rules that decide whether an ad is shown, by running AdsManager against a scripted
 * mediation service, remote rules given as JSON and a controllable clock. A test usually starts
 * the ads with a rule set, requests an ad by placement, lets simulated time run until the answer
 * arrives, and then checks the result, the log or the number of ads displayed. Success alone does
 * not mean that an ad appeared: an interstitial skipped because of capping, removed ads or a
 * locked user also answers Success. Tests that care therefore count the mediation's own Displayed
 * callbacks.
 */
#include "framework/ads/AdsManager.h"

#include "engine/core/Application.h"
#include "framework/ads/AdHandler.h"
#include "framework/ads/AdsBlockingLayer.h"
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
#include "tests/support/http/LocalHttpServer.h"

#include <algorithm>

using namespace Quorvanel::Common;
using Engine::LogLevel;
using Platform::AdMediationService;

namespace {

// Shared rule set: one blacklisted placement, a capping of 60 s between interstitials, and one
// placement whose override of 0 s exempts it from that capping.
const char* RULES =
    R"({"enable":true,"interstitialAds":{"enable":true,"placementBlacklist":["Shop_Interstitial"],"cappingInSecond":60,
  "overrideCappingInSecondPerPlacements":{"EndGame_Interstitial":0}},"rewardedAds":{"enable":true},"bannerAds":{"enable":true}})";

class AdsManagerTest : public ZoltoTest::AdsServicesTest {
protected:
    void SetUp() override {
        AdsServicesTest::SetUp();
        // Records each failure message shown to the player: true when the user cancelled the ad,
        // false when none could be loaded.
        AdsManager::SetFailureFeedback([this](bool cancelled) { feedback.push_back(cancelled); });
        // Consent has to be enabled before the ads start, since initialization waits for it. One
        // test clears the saved key again to check that wait.
        AdsManager::EnableAskForConsent();
    }
    // Scripted behaviour that should affect the first loads, such as failLoads, must be set before
    // this call, because those loads take place inside it.
    void StartAds(const std::string& rules = RULES, bool rewardedAffectsCapping = false) {
        StartAdsWithRules(rules, rewardedAffectsCapping);
        AdvanceSeconds(1.0); // the first ads load
    }
    AdShowRequestResult Show(const std::string& placement) {
        return RunToCompletion(AdsManager::TryShowInterstitialAd(placement, 0));
    }
    int Displayed() const { return displayed; }

    std::vector<bool> feedback;
    // Stays 0 unless the test itself subscribes to the interstitial Displayed callback, so a check
    // for 0 says something only after such a subscription.
    int displayed = 0;
};

TEST_F(AdsManagerTest, RequestsBeforeInitializationFailToLoad) {
    // Requests made too early get a plain answer instead of waiting for initialization:
    // FailedToLoad, false, or a default value.
    EXPECT_EQ(RunToCompletion(AdsManager::TryShowRewardedAd("BonusRoll")), AdShowRequestResult::FailedToLoad);
    EXPECT_FALSE(AdsManager::HideBanner());
    EXPECT_EQ(AdsManager::GetBannerHeight(), 0.0f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "System is not initialized yet, returning 0 by default"));
    EXPECT_EQ(AdsManager::GetBannerPosition(), BannerPosition::Top);
}

TEST_F(AdsManagerTest, WithoutConsentTheMediationNeverStarts) {
    SaveManager::SetBool(AdsManager::ASK_FOR_CONSENT_KEY, false);
    // Remote configuration is made ready first, so that the missing consent is what keeps the ads
    // from starting.
    RunToCompletion(RemoteConfigManager::Initialize());
    auto initialize = AdsManager::Initialize(BannerPosition::Bottom);
    AdvanceSeconds(5);
    // Initialization neither fails nor finishes without consent. It stays pending in the
    // IsInitializing state.
    EXPECT_FALSE(initialize.IsCompleted());
    EXPECT_EQ(AdsManager::GetInitializationState(), InitializationState::IsInitializing);
    EXPECT_FALSE(AdMediationService::Instance().IsStarted());
}

TEST_F(AdsManagerTest, RemoveAdsSkipsInterstitialsButRewardedAdsStillPlay) {
    StartAds();
    const auto callbacksDisplayed = AdMediationService::Instance()
                                        .Callbacks(Platform::AdFormat::Interstitial)
                                        .Displayed()
                                        .Subscribe([this](const Platform::AdInfo&) { ++displayed; });
    AdsManager::SetRemoveAds(true);
    // The caller gets Success so that the game carries on as if the ad had passed, while the
    // mediation displays nothing.
    EXPECT_EQ(Show("StartGame_Interstitial"), AdShowRequestResult::Success);
    EXPECT_EQ(Displayed(), 0);
    EXPECT_FALSE(AdsManager::TryShowBanner());
    EXPECT_EQ(RunToCompletion(AdsManager::TryShowRewardedAd("BonusRoll")), AdShowRequestResult::Success);
    // The saved counter goes up for the rewarded request alone. The interstitial and banner
    // requests before it leave it untouched.
    EXPECT_EQ(SaveManager::GetInt(AdsManager::N_REQUESTED_REWARDED_ADS_KEY), 1);
}

TEST_F(AdsManagerTest, BlacklistedPlacementIsBlockedEvenWithAdsRemoved) {
    StartAds();
    AdsManager::SetRemoveAds(true);
    // Shows the order of the checks: the blacklist is consulted before the removed ads. The other
    // way round this would answer Success.
    EXPECT_EQ(Show("Shop_Interstitial"), AdShowRequestResult::BlockedByRule);
}

TEST_F(AdsManagerTest, CappingHoldsInterstitialsExceptForAnOverriddenPlacement) {
    StartAds();
    const auto callbacksDisplayed2 = AdMediationService::Instance()
                                         .Callbacks(Platform::AdFormat::Interstitial)
                                         .Displayed()
                                         .Subscribe([this](const Platform::AdInfo&) { ++displayed; });
    EXPECT_EQ(Show("StartGame_Interstitial"), AdShowRequestResult::Success);
    EXPECT_EQ(Displayed(), 1);
    AdvanceSeconds(1);
    EXPECT_EQ(Show("ResumeGame_Interstitial"), AdShowRequestResult::Success);
    EXPECT_EQ(Displayed(), 1) << "capped for 60 s";
    EXPECT_EQ(Show("EndGame_Interstitial"), AdShowRequestResult::Success);
    EXPECT_EQ(Displayed(), 2) << "the override of 0 s is never capped";
    // Counts from the EndGame ad, the latest one shown, so the 60 s have passed whichever of the
    // two earlier ads the capping is measured from.
    AdvanceSeconds(61);
    EXPECT_EQ(Show("ResumeGame_Interstitial"), AdShowRequestResult::Success);
    EXPECT_EQ(Displayed(), 3);
}

TEST_F(AdsManagerTest, RewardedAdClosedBeforeItsRewardIsCancelledWithTheMessage) {
    StartAds();
    AdMediationService::Instance().Scripting().closeBeforeReward = true;
    EXPECT_EQ(RunToCompletion(AdsManager::TryShowRewardedAd("BonusRoll")),
              AdShowRequestResult::CancelledByUser);
    EXPECT_EQ(feedback, (std::vector<bool>{true}));

    AdvanceSeconds(1);
    AdMediationService::Instance().Scripting().closeBeforeReward = false;
    // Subscribed after the cancelled ad, so the count of 1 belongs to the completed one.
    int rewardedShown = 0;
    const auto adsManagerRewardedShown =
        AdsManager::RewardedShown().Subscribe([&](TimeSpan) { ++rewardedShown; });
    EXPECT_EQ(RunToCompletion(AdsManager::TryShowRewardedAd("BonusRoll")), AdShowRequestResult::Success);
    EXPECT_EQ(rewardedShown, 1);
}

TEST_F(AdsManagerTest, TwoConcurrentShowsShareOneResult) {
    StartAds();
    auto& handler = AdsManager::RewardedAdsHandler();
    // Both requests are made before any time passes, so the second arrives while the first is
    // still pending and has to end with the same result.
    auto first = handler.ShowAd("a", false);
    auto second = handler.ShowAd("b", false);
    AdvanceSeconds(6);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(first.Result(), AdShowRequestResult::Success);
    EXPECT_EQ(second.Result(), AdShowRequestResult::Success);
}

TEST_F(AdsManagerTest, FailedLoadAnswersFailedToLoadWithinTheTimeoutAndIsReportedOnce) {
    // Set before StartAds so that the initial loads fail too, leaving no ready ad for the requests
    // below.
    AdMediationService::Instance().Scripting().failLoads = true;
    StartAds();
    EXPECT_EQ(RunToCompletion(AdsManager::TryShowRewardedAd("BonusRoll")), AdShowRequestResult::FailedToLoad);
    EXPECT_EQ(RunToCompletion(AdsManager::TryShowRewardedAd("BonusRoll")), AdShowRequestResult::FailedToLoad);
    EXPECT_EQ(feedback, (std::vector<bool>{false, false}));
    // Four failed loads (two at the start, one per request), one analytics report.
    EXPECT_EQ(std::count_if(analytics->events.begin(), analytics->events.end(),
                            [](const auto& event) { return event.name == "ad_FailedShow"; }),
              1);
    // Failed requests must take the blocking layer down again, or the player would be left unable
    // to touch the game.
    EXPECT_FALSE(AdsManager::GetBlockingLayer().IsBlocking());
    // Makes a load outlast the time a request is willing to wait, so this answer comes from the
    // timeout, as the log line below confirms.
    AdMediationService::Instance().Scripting().loadSeconds = 5;
    EXPECT_EQ(Show("EndGame_Interstitial"), AdShowRequestResult::FailedToLoad);
    EXPECT_TRUE(
        Logged(LogLevel::Info,
               "TryShowInterstitialAd Couldn't load ads within timeout limit, destroying blocking layer."));
}

TEST_F(AdsManagerTest, LockedInterstitialsAndBadRulesKeepThePreviousRecord) {
    // A remote configuration that cannot be fetched: the rules are parsed again on its first fetch.
    RemoteConfigManager::RemoteConfig().SetSourceUrl(
        "http://127.0.0.1:" + std::to_string(ZoltoTest::LocalHttpServer::UnusedPort()) + "/config");
    StartAds(R"({"enable":true,"interstitialAds":{"enable":true,"activation":{"globalEndedGameCount":5}}})");
    const auto callbacksDisplayed3 = AdMediationService::Instance()
                                         .Callbacks(Platform::AdFormat::Interstitial)
                                         .Displayed()
                                         .Subscribe([this](const Platform::AdInfo&) { ++displayed; });
    // The user has not ended the 5 games the activation asks for, so the request is skipped and
    // still answers Success, as with capping.
    EXPECT_EQ(Show("EndGame_Interstitial"), AdShowRequestResult::Success);
    EXPECT_EQ(Displayed(), 0);
    EXPECT_TRUE(Logged(LogLevel::Info, "UserLifeCyle not reached current="));
    // These rules have no bannerAds section, and the banner counts as locked.
    EXPECT_FALSE(AdsManager::AdsAreUnlocked(AdsType::BANNER));

    // Guards the rest of the test: had a fetch already succeeded, the next one would not be the
    // first and would not parse the rules again.
    ASSERT_FALSE(RemoteConfigManager::IsFetched());
    // The first fetch parses the rules again: a bad value is logged and the record stays.
    RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults({{"ads", "{\"enable\":"}}));
    RemoteConfigManager::RemoteConfig().SetSourceUrl(""); // the fetch succeeds with the defaults
    RunToCompletion(RemoteConfigManager::Fetch());
    EXPECT_TRUE(Logged(LogLevel::Exception, "parse error"));
    // The JSON was cut off after its first key. Finding the old values here shows that a failed
    // parse does not leave an empty or half-filled record.
    EXPECT_TRUE(AdsManager::RemoteSettings().interstitialAds.enable);
    EXPECT_EQ(AdsManager::RemoteSettings().interstitialAds.activation.globalEndedGameCount, 5);
}

TEST_F(AdsManagerTest, CappingFollowsTheDeviceClockNotTheEnginesClock) {
    StartAds();
    const auto callbacksDisplayed = AdMediationService::Instance()
                                        .Callbacks(Platform::AdFormat::Interstitial)
                                        .Displayed()
                                        .Subscribe([this](const Platform::AdInfo&) { ++displayed; });
    EXPECT_EQ(Show("StartGame_Interstitial"), AdShowRequestResult::Success);
    // Only the device clock moves, with no engine time simulated. Since 61 s exceeds the capping
    // of 60 s, the second ad is due.
    deviceClockShiftSeconds += 61;
    EXPECT_EQ(Show("ResumeGame_Interstitial"), AdShowRequestResult::Success);
    EXPECT_EQ(Displayed(), 2) << "61 s passed on the device clock";
}

TEST_F(AdsManagerTest, BannerAndRewardedAvailabilityAnswerFalseWhileTheLifeCycleIsNotInitialized) {
    StartAds();
    // Succeeds first, so the refusals below can be put down to the life cycle reset and not to the
    // rules.
    ASSERT_TRUE(AdsManager::TryShowBanner());
    CurrentUserLifeCycleManager::ResetForTests(); // as after a save reset
    EXPECT_FALSE(AdsManager::TryShowBanner());
    EXPECT_FALSE(AdsManager::IsRewardedAdReadyAndAvailable());
    // One exception is logged per call, and the caller sees only false. The interstitial request
    // that follows adds the third.
    EXPECT_EQ(CountLogged(LogLevel::Exception), 2u);
    // The interstitial's rules are guarded the same way.
    EXPECT_EQ(Show("StartGame_Interstitial"), AdShowRequestResult::FailedToLoad);
    EXPECT_EQ(CountLogged(LogLevel::Exception), 3u);
}

TEST_F(AdsManagerTest, ReturnFromTheBackgroundShowsAnInterstitialOnlyAfterTheConfiguredTime) {
    StartAds(
        R"({"enable":true,"showAdsAfterBeeingInBackgroundForSeconds":30,"interstitialAds":{"enable":true}})");
    const auto callbacksDisplayed2 = AdMediationService::Instance()
                                         .Callbacks(Platform::AdFormat::Interstitial)
                                         .Displayed()
                                         .Subscribe([this](const Platform::AdInfo&) { ++displayed; });
    int shown = 0;
    const auto adsManagerInterstitialShown =
        AdsManager::InterstitialShown().Subscribe([&](TimeSpan) { ++shown; });
    // Time away is simulated by shifting the device clock between pause and resume. The 6 s after
    // the resume let an interstitial be requested, shown and closed.
    auto stayInBackground = [this](double seconds) {
        Engine::Application::Instance().NotifyPause(true);
        deviceClockShiftSeconds += seconds;
        Engine::Application::Instance().NotifyPause(false);
        AdvanceSeconds(6);
    };
    stayInBackground(10);
    EXPECT_EQ(Displayed(), 0);
    // The threshold is 30 s: the stay of 10 s above brings no ad, and this one of 31 s brings
    // exactly one.
    stayInBackground(31);
    EXPECT_EQ(Displayed(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Logged(LogLevel::Info, "TryShowInterstitialAd \"app_came_back_from_background\""));
}

TEST_F(AdsManagerTest, InterstitialShownCarriesTheTimeSinceTheRequestAndOnlyForAShownAd) {
    StartAds();
    std::vector<TimeSpan> shown;
    const auto adsManagerInterstitialShown2 =
        AdsManager::InterstitialShown().Subscribe([&](TimeSpan span) { shown.push_back(span); });
    AdMediationService::Instance().Scripting().showSeconds = 2;
    EXPECT_EQ(Show("StartGame_Interstitial"), AdShowRequestResult::Success);
    ASSERT_EQ(shown.size(), 1U);
    // An ad had already loaded during StartAds, so nearly all of the measured time is the 2 s the
    // ad is on screen. The tolerance leaves room for time advancing in steps.
    EXPECT_NEAR(shown[0].TotalSeconds(), 2.0, 0.1);
    EXPECT_EQ(Show("ResumeGame_Interstitial"), AdShowRequestResult::Success); // capped
    EXPECT_EQ(shown.size(), 1U);
}

TEST_F(AdsManagerTest, WithTheFlagOnARewardedAdPostponesTheNextInterstitialByTheCapping) {
    // The second argument makes rewarded ads count towards the interstitial capping, which
    // StartAds leaves off by default.
    StartAds(RULES, true);
    const auto callbacksDisplayed3 = AdMediationService::Instance()
                                         .Callbacks(Platform::AdFormat::Interstitial)
                                         .Displayed()
                                         .Subscribe([this](const Platform::AdInfo&) { ++displayed; });
    EXPECT_EQ(RunToCompletion(AdsManager::TryShowRewardedAd("BonusRoll")), AdShowRequestResult::Success);
    EXPECT_EQ(Show("StartGame_Interstitial"), AdShowRequestResult::Success);
    EXPECT_EQ(Displayed(), 0) << "capped since the rewarded ad";
    // Moves the device clock on by the full capping of 60 s, after which the same placement that
    // was just held back is displayed.
    deviceClockShiftSeconds += 60;
    EXPECT_EQ(Show("StartGame_Interstitial"), AdShowRequestResult::Success);
    EXPECT_EQ(Displayed(), 1);
}

} // namespace
