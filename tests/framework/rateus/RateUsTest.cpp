/*
 * Follows a rating proposal from its thresholds to its outcome. The fixture swaps the review,
 * analytics, save and URL services for local ones, then builds the UI. A test calls Configure to
 * supply remote settings and initialize the feature, Play to force the user's counts, and Propose
 * to open the popup and click an answer. Outcomes are read from the recorded analytics events, the
 * URLs that were opened and the log.
 */
#include "framework/rateus/RateUs.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/rateus/RateUsPopup.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/tools/ResourcesTools.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "platform/AppInfo.h"
#include "platform/UrlLauncher.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/review/ReviewService.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/ui/UITestDriver.h"

#include <gmock/gmock.h>

using namespace Quorvanel::Common;
using Engine::LogLevel;
using Driver = Engine::Testing::UITestDriver;

namespace {

// The first proposal needs 3 launches and 10 ended games. Each later one needs the counts at the
// previous proposal plus 2 launches and 5 games, and there are at most 3 proposals.
constexpr const char* kSettings = R"({"name":"spring","enable":true,"maxRatingProposalCount":3,
    "basicRatingRules":{"appLaunchCount":3,"globalEndedGameCount":10},
    "rulesFromLastRatingProposal":{"additiveAppLaunch":2,"additiveGlobalEndedGame":5}})";

class RateUsTest : public Engine::Testing::EngineTest {
protected:
    std::vector<std::string> opened;
    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();

    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        Platform::AnalyticsService::SetCurrent(analytics);
        // Records the URL instead of opening it and reports success to the caller.
        Platform::UrlLauncher::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // By default the review request stays unanswered; tests that need another result call
        // UseReview again.
        UseReview("NoAnswer");
        CurrentUserLifeCycleManager::Initialize();
        Engine::Screen::SetSize(540, 960);
        UITemplates::RegisterDefaults();
        RateUs::RegisterTemplate();
        Engine::UIFactory::CreateEventSystem();
        UIManager::Initialize();
    }

    void TearDown() override {
        // Popups still closing are let finish: the UI root's test reset does not wait for them.
        AdvanceSeconds(1);
        Platform::ReviewService::SetCurrent(nullptr);
        // The opener captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        Platform::UrlLauncher::SetOpener({});
        Platform::AnalyticsService::SetCurrent(nullptr);
        EngineTest::TearDown();
    }

    // Replaces the current review service as a whole. The request results used here are
    // "NoAnswer", "Ready" and "Error"; the store host becomes the start of the URL opened as a
    // fallback.
    void UseReview(const std::string& request, const std::string& launch = "NoError") {
        Platform::LocalReviewService::Settings settings;
        settings.requestResult = request;
        settings.launchResult = launch;
        settings.storeHost = "https://store.test";
        Platform::ReviewService::SetCurrent(std::make_shared<Platform::LocalReviewService>(settings));
    }

    void Configure(const std::string& settings = kSettings) {
        // The defaults must be in place first, because Initialize takes the "rateUs" settings from
        // them.
        RunToCompletion(RemoteConfigManager::RemoteConfig().SetDefaults({{"rateUs", settings}}));
        RateUs::Initialize();
    }

    // Sets totals, not increments: each call replaces the whole life cycle. The global ended-game
    // count is not set here, as it follows from the counts per game type.
    static void Play(int launches, int endedGames) {
        UserLifeCycle life;
        life.appLaunchCount = launches;
        life.gameTypesToEndedGameCounts = GameTypeCounts{{"Normal", endedGames}};
        CurrentUserLifeCycleManager::ForceState(life);
    }

    // Shows the popup and answers it with a click on the named button; the result of TryDisplayUI.
    bool Propose(const std::string& button, double waitAfterClick = 3) {
        auto task = RateUs::TryDisplayUI();
        AdvanceSeconds(0.5);
        // A task that is already finished showed no popup, so there is nothing to click and its
        // result is returned directly.
        if (task.IsCompleted())
            return task.Result();
        EXPECT_TRUE(Driver::Click("UIManager/RateUsPopup/" + button));
        // The default of 3 seconds outlasts the 2-second limit on the review request, so even an
        // unanswered one has fallen back by then.
        AdvanceSeconds(waitAfterClick);
        // True means that the popup was shown and answered, not that the user rated: "Later" gives
        // true as well.
        return RunToCompletion(task);
    }

    static std::string Param(const Platform::RecordingAnalyticsService::Event& event,
                             const std::string& name) {
        // The first parameter with the name wins. It must hold a string, since std::get throws on
        // another type.
        for (const auto& [key, value] : event.parameters)
            if (key == name)
                return std::get<std::string>(value);
        return "<absent>";
    }
    // Needs at least one recorded event, and reads whichever came last.
    std::string LastResult() const { return Param(analytics->events.back(), "rate_us_result"); }

    std::vector<std::string> ProposalIds() const {
        std::vector<std::string> ids;
        for (const auto& event : analytics->events)
            if (event.name == "ratingProposal")
                ids.push_back(Param(event, "rate_us_proposal_id"));
        return ids;
    }
};

} // namespace

TEST_F(RateUsTest, PostponingMovesTheThresholdFromTheSavedLifeCycle) {
    Configure();
    Play(3, 10);
    EXPECT_TRUE(Propose("RemindMeLaterButton"));
    const auto target = RateUs::CurrentTarget();
    // 3 launches + 2 and 10 games + 5, taken from the counts at the time of the proposal.
    EXPECT_EQ(target.appLaunchCount, 5);
    EXPECT_EQ(target.globalEndedGameCount, 15);
    // The per-type count stays at the saved 10, because the additive rule for games applies to the
    // global count only.
    EXPECT_EQ(target.gameTypesToEndedGameCounts->at("Normal"), 10);

    // 20 games are enough but 4 launches are below 5: both thresholds must be met.
    Play(4, 20);
    EXPECT_FALSE(Propose("RemindMeLaterButton"));
    EXPECT_TRUE(
        Logged(LogLevel::Info, "Current user life does not reach requirement to display RateUs Popup"));
    // Exactly 5 and 15 pass, so the thresholds are inclusive.
    Play(5, 15);
    EXPECT_TRUE(Propose("RemindMeLaterButton"));
    EXPECT_EQ(RateUs::RatingProposalAmount(), 2);
}

TEST_F(RateUsTest, ProposalIdsCountFromZero) {
    Configure();
    Play(3, 10);
    for (int launches : {3, 5, 7}) {
        // Gives 10, 20 and 30 games. The thresholds after the first two proposals are 5 launches
        // with 15 games and 7 with 25, so each round passes.
        Play(launches, 10 + 5 * (launches - 3));
        EXPECT_TRUE(Propose("RemindMeLaterButton"));
    }
    EXPECT_THAT(ProposalIds(), ::testing::ElementsAre("0", "1", "2"));
    // The next threshold would be 9 launches and 35 games, far below these counts, so only the
    // maximum of 3 can refuse.
    Play(20, 100);
    EXPECT_FALSE(Propose("RemindMeLaterButton")) << "the most proposals were shown";
}

TEST_F(RateUsTest, NoProposalWithAMaximumOfZero) {
    Configure(R"({"name":"off","enable":true,"maxRatingProposalCount":0})");
    Play(50, 50);
    EXPECT_FALSE(Propose("RemindMeLaterButton"));
    // Tells a popup that was never opened from one that was opened and gave false.
    EXPECT_FALSE(Driver::Exists("UIManager/RateUsPopup"));
}

TEST_F(RateUsTest, ThePopupAsksWithItsRateAndRemindMeButtons) {
    Configure();
    Play(3, 10);
    // Called directly and not through Propose, so that the texts can be read while the popup is
    // still open.
    auto task = RateUs::TryDisplayUI();
    AdvanceSeconds(0.5);
    EXPECT_EQ(Driver::TextOf("UIManager/RateUsPopup/Title"), "Enjoying Zolto?");
    EXPECT_EQ(Driver::TextOf("UIManager/RateUsPopup/RateUsButton"), "Rate us");
    EXPECT_EQ(Driver::TextOf("UIManager/RateUsPopup/RemindMeLaterButton"), "Later");
    ASSERT_TRUE(Driver::Click("UIManager/RateUsPopup/RemindMeLaterButton"));
    AdvanceSeconds(1);
    EXPECT_TRUE(RunToCompletion(task));
    EXPECT_EQ(LastResult(), "RemindMeLater");
}

TEST_F(RateUsTest, ReviewThatNeverAnswersOpensTheStorePage) {
    Configure();
    Play(3, 10);
    auto task = RateUs::TryDisplayUI();
    AdvanceSeconds(0.5);
    ASSERT_TRUE(Driver::Click("UIManager/RateUsPopup/RateUsButton"));
    // 1.9 seconds is still inside the 2-second limit, so the store must not have opened yet; the
    // next 0.2 seconds cross it.
    AdvanceSeconds(1.9);
    EXPECT_TRUE(opened.empty());
    AdvanceSeconds(0.2);
    EXPECT_THAT(opened, ::testing::ElementsAre("https://store.test/store/apps/details?id=" +
                                               Platform::AppInfo::Identifier()));
    EXPECT_TRUE(RunToCompletion(task));
    // Opening the store page counts as a finished rating, although nothing tells whether the user
    // rated there.
    EXPECT_TRUE(RateUs::RatingIsDone());
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Fail to get playReviewInfo. Time out. (takes more than 2s to get playReviewInfo)"));
    EXPECT_EQ(LastResult(), "RateFromStore");
}

TEST_F(RateUsTest, ReadyReviewRatesInApp) {
    UseReview("Ready");
    Configure();
    Play(3, 10);
    EXPECT_TRUE(Propose("RateUsButton"));
    // The in-app review replaces the store page, so no URL may be opened.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(RateUs::RatingIsDone());
    EXPECT_EQ(LastResult(), "RateFromInAppRating");
    // Both counts are well past the next threshold and only one proposal was used, so the refusal
    // comes from the finished rating.
    Play(30, 100);
    EXPECT_FALSE(Propose("RemindMeLaterButton")) << "a rating ends the proposals";
}

TEST_F(RateUsTest, FailingReviewFallsBackToTheStorePage) {
    // An error ends in the same fallback as a timeout, but with a log message that names the
    // error.
    UseReview("Error");
    Configure();
    Play(3, 10);
    EXPECT_TRUE(Propose("RateUsButton"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Logged(LogLevel::Exception, "Fail to get playReviewInfo. Error: ErrorApiNotAvailable"));
}

TEST_F(RateUsTest, UnreadableSettingsLeaveTheFeatureOff) {
    // Initialize logs the parse failure and does not throw, so start-up can go on with the feature
    // off.
    Configure("{not json");
    EXPECT_TRUE(Logged(LogLevel::Exception, "Fail to get/parse \"rateUs\" from remote settings."));
    EXPECT_EQ(RateUs::GetInitializationState(), InitializationState::None);
    Play(30, 100);
    // No popup can appear here, so the task is simply run to its end, which must be false.
    EXPECT_FALSE(RunToCompletion(RateUs::TryDisplayUI()));
    EXPECT_TRUE(Logged(LogLevel::Warning, "[RateUs] has not been initialized, TryDisplayUI do nothing."));
}
