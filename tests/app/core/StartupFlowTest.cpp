/*
 * Checks how the start-up copes with failures, how the running app reacts to a resume after a
 * pause, and how a won match reaches the home's missions. The fixture holds the shared path, from
 * the start-up through the home and Play to the match, and helpers that read the log and the
 * mission rows. A local HTTP server stands in for the back office where reports are counted, and a
 * replaced clock lets half an hour pass at once. Log lines and analytics events pile up during a
 * test, so later checks compare with earlier counts.
 */
#include "app/core/Starter.h"
#include "app/core/StartupSteps.h"
#include "framework/missions/MissionView.h"
#include "framework/missions/MissionsManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/ui/UIManager.h"
#include "game/bots/DiceRollSO.h"
#include "game/home/screen/HomeScreen.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/GameScreen.h"
#include "game/matchengine/PlayerController.h"
#include "game/missions/CompactMissionsContainer.h"
#include "platform/CloudServicesCheck.h"
#include "platform/analytics/AnalyticsService.h"
#include "tests/app/core/FirstScreenTest.h"
#include "tests/app/core/OfflineAssets.h"
#include "tests/support/http/HttpPump.h"
#include "tests/support/http/LocalHttpServer.h"
#include "tests/support/ui/UITestDriver.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Quorvanel::Zolto {
namespace {

using Driver = Engine::Testing::UITestDriver;

class StartupFlowTest : public FirstScreenTest {
protected:
    void TearDown() override {
        // A test may set a clock that reads a local variable of its body, which no longer exists
        // when this runs. The clock is therefore replaced before anything else is torn down. Doing
        // it here also covers a test that an ASSERT ended early.
        Common::DateTimeNowProvider::SetGetNow([] { return Common::DateTime::Now(); });
        Platform::AnalyticsService::SetCurrent(nullptr);
        FirstScreenTest::TearDown();
    }

    // The start-up keeping every log line, as on a tester's device.
    void RunStartup() {
        StartupSteps::Options options;
        options.verboseConsole = true;
        RunToCompletion(Starter::Run(options), 120);
    }

    // The start-up, then Play: the match of the game screen.
    GameController* StartThenPlay() {
        RunStartup();
        AdvanceSeconds(1);
        // The home opening goes on to its flash offers: one that opens is closed as a player would.
        for (const char* close : {"UIManager/FlashOfferNoAdsPackPopup/Card/CloseButton",
                                  "UIManager/FlashOfferStarterPackPopup/Card/CloseButton"}) {
            // An offer that did not open is skipped, so the helper works with none, one or both of
            // them.
            if (Driver::IsActive(close)) {
                EXPECT_TRUE(Driver::Click(close));
                AdvanceSeconds(1);
            }
        }
        EXPECT_TRUE(Driver::Click(PLAY_BUTTON));
        GameScreen* screen = nullptr;
        // The result is not checked here: if the screen does not come in time the pointer stays
        // null, the function returns null, and the caller has to test for it.
        App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5);
        return screen != nullptr ? screen->Controller() : nullptr;
    }

    // Being found is not enough: a home that is still opening or closing does not count as open.
    bool FirstScreenIsOpen() {
        HomeScreen* first = nullptr;
        return Common::UIManager::TryGetScreen(first) && first->CurrentState() == Common::UIState::Opened;
    }

    // Counts over the whole log, the start-up's own fetch included, so a caller takes the number
    // first and looks at the difference.
    int Fetches() const {
        int count = 0;
        for (const auto& line : LoggedLines())
            count += line.text.find("Start fetching remote config...") != std::string::npos;
        return count;
    }

    // The missions the first screen lists: description to progress, as the rows show them, with
    // " Claim" after the progress while the row offers its claim button.
    static std::map<std::string, std::string> ShownMissions() {
        // Stays empty when there is no home or no missions container, which a caller notices by
        // the size or by a missing key.
        std::map<std::string, std::string> shown;
        HomeScreen* first = nullptr;
        if (!Common::UIManager::TryGetScreen(first))
            return shown;
        auto* missions = first->GetComponentInChildren<CompactMissionsContainer>();
        if (missions == nullptr)
            return shown;
        for (auto* row : missions->GetComponentsInChildren<Common::MissionView>()) {
            // Judged by whether the button is really visible, parents included. A finished mission
            // with progress "1/1" then reads "1/1 Claim".
            const bool claimable = row->claimButton->Owner().ActiveInHierarchy();
            // The description is the key, so two rows with the same text would count as one.
            shown[row->description->VisibleText()] =
                row->progressLabel->VisibleText() + (claimable ? " Claim" : "");
        }
        return shown;
    }
};

TEST_F(StartupFlowTest,
       AFailingRemoteConfigurationFailsItsDependantsPostsOneReportAndTheFirstScreenStillOpens) {
    ZoltoTest::LocalHttpServer backOffice;
    // The handler has to answer so that the report's request completes; the requests themselves
    // are read back through RequestsTo.
    backOffice.Post("/debug", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("", "text/plain");
    });
    OfflineAssets assets(OfflineAssets::Options{"", backOffice.BaseUrl(), true});

    RunStartup();
    // Waits for the first report and then for all traffic to end, so that a second report would
    // have arrived before they are counted.
    ZoltoTest::PumpHttpUntil([&] { return !backOffice.RequestsTo("/debug").empty(); });
    ZoltoTest::PumpHttpUntilIdle();

    // Every step that waits for it, directly or through another step, fails without running.
    const auto steps = StartupSteps::Build({});
    // Starts with the step that fails and grows until a full pass adds nothing. If A requires
    // RemoteConfigManager and B requires A, A is added first and B in the same or the next pass,
    // whatever the order of the list. insert gives true only for a new id, which is what ends the
    // loop.
    std::set<std::string> failed{"RemoteConfigManager"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& step : steps)
            for (const auto& required : step.requiredSteps)
                if (failed.contains(required) && failed.insert(step.id).second)
                    grew = true;
    }
    // Guards the search itself: if the id no longer matched any requirement, the set would hold
    // one entry and the loop below would prove little.
    EXPECT_GT(failed.size(), 10u);
    for (const auto& step : steps) {
        const bool started = Logged(Engine::LogLevel::Info, "Starting LoadStep \"" + step.id + "\"");
        // RemoteConfigManager is the exception in the failed set: it does start and then fails,
        // while its dependants must never log a start.
        EXPECT_EQ(started, step.id == "RemoteConfigManager" || !failed.contains(step.id)) << step.id;
    }
    const auto reports = backOffice.RequestsTo("/debug");
    ASSERT_EQ(reports.size(), 1u) << "one report for all the failed steps";
    EXPECT_NE(reports[0].body.find("Error"), std::string::npos);
    EXPECT_NE(reports[0].body.find("Failed"), std::string::npos);
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "with error"));
    ASSERT_TRUE(App().RunUntil([&] { return FirstScreenIsOpen(); }, 5));
    EXPECT_TRUE(Starter::IsDone());
}

TEST_F(StartupFlowTest, AFailedCloudServicesCheckIsReportedAndTheStepsAfterItGoOn) {
    ZoltoTest::LocalHttpServer backOffice;
    backOffice.Post("/debug", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("", "text/plain");
    });
    OfflineAssets assets(OfflineAssets::Options{"", backOffice.BaseUrl(), false});
    // Set before the start-up, which makes the check, and cleared right after the run because the
    // setting is static.
    Platform::CloudServicesCheck::SetCheck(
        [] { return Platform::CloudServicesCheck::DependencyStatus::UnavailableMissing; });

    RunStartup();
    ZoltoTest::PumpHttpUntil([&] { return !backOffice.RequestsTo("/debug").empty(); });
    ZoltoTest::PumpHttpUntilIdle();
    Platform::CloudServicesCheck::SetCheck({});

    EXPECT_TRUE(Logged(Engine::LogLevel::Exception,
                       "Initialization failed for Firebase dependencies: UnavailableMissing"));
    const auto reports = backOffice.RequestsTo("/debug");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].body.find("UnavailableMissing"), std::string::npos);
    // The failed check is logged and reported, yet the remote configuration still finishes and the
    // run as a whole ends without error.
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "LoadStep \"RemoteConfigManager\" is ended"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "without error"));
}

TEST_F(StartupFlowTest, AResumeAfterExactlyThirtyMinutesChangesNothingOneSecondMoreFetchesAndGoesHome) {
    OfflineAssets offline;
    auto analytics = std::make_shared<Platform::RecordingAnalyticsService>();
    Platform::AnalyticsService::SetCurrent(analytics);
    Common::DateTime now(2026, 1, 21, 10, 0, 0);
    // The clock reads the local variable by reference, so assigning to now moves the app's time at
    // once. AdvanceSeconds does not change it.
    Common::DateTimeNowProvider::SetGetNow([&now] { return now; });
    ASSERT_NE(StartThenPlay(), nullptr);
    // Counts all such events since the start, so the number stays at 1 after the single return
    // home.
    const auto wentHome = [&] {
        return std::count_if(analytics->events.begin(), analytics->events.end(), [](const auto& event) {
            return event.name.find("back_to_menu_from_inactivity") != std::string::npos;
        });
    };

    App().NotifyPause(false);
    AdvanceSeconds(1);
    const int fetches = Fetches();
    EXPECT_EQ(wentHome(), 0) << "a resume without a pause";

    App().NotifyPause(true);
    // Paused at 10:00:00 and resumed at 10:30:00: exactly thirty minutes is still within the
    // limit, so there is no fetch and the match stays.
    now = now.AddMinutes(30);
    App().NotifyPause(false);
    AdvanceSeconds(2);
    EXPECT_EQ(Fetches(), fetches);
    EXPECT_EQ(wentHome(), 0);
    GameScreen* game = nullptr;
    EXPECT_TRUE(Common::UIManager::TryGetScreen(game));

    App().NotifyPause(true);
    // Paused at 10:30:00 and resumed at 11:00:01, one second over the limit, which brings one
    // fetch and the return home.
    now = now.AddMinutes(30).AddSeconds(1);
    App().NotifyPause(false);
    EXPECT_TRUE(App().RunUntil([&] { return FirstScreenIsOpen(); }, 10));
    EXPECT_EQ(Fetches(), fetches + 1);
    EXPECT_EQ(wentHome(), 1);

    // On the first screen a long pause only fetches.
    App().NotifyPause(true);
    // Two hours is far over the limit, so a second fetch follows, but the player is already home
    // and no further return is recorded.
    now = now.AddHours(2);
    App().NotifyPause(false);
    AdvanceSeconds(1);
    EXPECT_EQ(Fetches(), fetches + 2);
    EXPECT_EQ(wentHome(), 1);
}

// Five sixes on every roll: the player's card beats any bot's.
class SixesRoll : public DiceRollSO {
public:
    // Ignores the player and the kind of roll, so the result does not depend on chance.
    std::vector<int> PickDiceValues(IPlayerController&, RollType) override { return {6, 6, 6, 6, 6}; }
};

TEST_F(StartupFlowTest, AWonMatchCountsInTheMissionsTheFirstScreenLists) {
    OfflineAssets offline;
    GameController* match = nullptr;
    {
        // The steps are written out instead of using StartThenPlay, because the missions have to
        // be read between the start-up and Play.
        RunStartup();
        AdvanceSeconds(1);
        const auto before = ShownMissions();
        ASSERT_EQ(before.size(), 6u) << "three daily and three weekly missions for a new player";
        EXPECT_EQ(before.at("Win 5 games"), "0/5");
        EXPECT_EQ(before.at("Finish 2 games"), "0/2");
        ASSERT_TRUE(Driver::Click(PLAY_BUTTON));
        GameScreen* screen = nullptr;
        ASSERT_TRUE(App().RunUntil([&] { return Common::UIManager::TryGetScreen(screen); }, 5));
        match = screen->Controller();
    }
    ASSERT_NE(match, nullptr);
    ASSERT_TRUE(App().RunUntil(
        [&] { return match->GetInitializationState() == Common::InitializationState::Initialized; }, 10));
    PlayerController* me = match->Player();
    me->SetDiceRoller(std::make_shared<SixesRoll>());
    // The controller may be destroyed while frames run, so the loop and the wait after it test
    // this reference before they ask whether the game has ended.
    Engine::WeakRef<GameController> alive(match);
    // Goes on until the match is gone or over, or the player has saved 13 combinations.
    while (alive && !alive->GameIsEnded() && me->GetSavedCombinationsCount() < 13) {
        // An ASSERT, so that a turn that never comes ends the test instead of repeating the loop.
        ASSERT_TRUE(
            App().RunUntil([&] { return me->IsMyTurn() && !me->IsRolling() && !me->IsMovingDice(); }, 120));
        // The roll is started without waiting for its result; the next line runs frames until the
        // dice have settled.
        me->StartRolls(false).Forget();
        App().RunUntil([&] { return me->HasRolled() && !me->IsRolling() && !me->IsAnyRolling(); }, 5);
        // Five of a kind first, so that every later one earns its bonus.
        DiceCombinationType box = DiceCombinationType::Zolto;
        // On the first turn Zolto can be chosen and the loop does not run. On later turns it tries
        // the values 1 to 13 in order and stops at the first one the player can still select.
        for (int next = 1; !me->CanSelect(box) && next <= 13; ++next)
            box = static_cast<DiceCombinationType>(next);
        me->SelectAndSaveCombination(box, -1);
    }
    // The player's card may be full while the bot still has turns to play, hence the longer limit.
    // A controller that is already gone counts as an ended game.
    ASSERT_TRUE(App().RunUntil([&] { return !alive || alive->GameIsEnded(); }, 300))
        << "the bot finishes its card";
    ASSERT_TRUE(LeaveEndPopupBy("Home"));
    ASSERT_TRUE(App().RunUntil([&] { return FirstScreenIsOpen(); }, 30)) << "the end leads back home";
    AdvanceSeconds(1);

    const auto after = ShownMissions();
    // One won game moves both counters by one: "0/5" to "1/5" and "0/2" to "1/2".
    EXPECT_EQ(after.at("Win 5 games"), "1/5");
    EXPECT_EQ(after.at("Finish 2 games"), "1/2");
    // The three of a kind box is filled once in a match, which leaves this mission half done,
    // while a single Zolto completes the next one and brings up its claim button.
    EXPECT_EQ(after.at("Save 2 Three of a kind"), "1/2");
    EXPECT_EQ(after.at("Save 1 Zolto"), "1/1 Claim");
}

} // namespace
} // namespace Quorvanel::Zolto
