/*
 * Takes the life cycle manager through simulated app launches against an in-memory store and a
 * clock that the fixture controls. The Launch helper sets the fake time, resets the manager and
 * initializes it again while the saved keys stay, so a later launch builds on what an earlier one
 * wrote. The tests then read the current life cycle, the current day's data or the saved keys, and
 * check totals, day changes, the int limit, and calls made without initialization or with a fresh
 * store.
 */
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"

#include "engine/core/Exceptions.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"

#include <limits>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

class UserLifeCycleManagerTest : public Engine::Testing::EngineTest {
protected:
    ZoltoTest::TemporaryDataFolder dataFolder; // first member: set before SetUp, removed last
    void SetUp() override {
        EngineTest::SetUp();
        SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
        originalNow_ = DateTimeNowProvider::GetNow();
        // The lambda reads the member at call time, so assigning now moves the clock without
        // installing it again. It captures this, so TearDown has to put the previous function back
        // before the fixture is destroyed.
        DateTimeNowProvider::SetGetNow([this] { return now; });
    }
    void TearDown() override {
        DateTimeNowProvider::SetGetNow(originalNow_);
        EngineTest::TearDown();
    }
    // The next launch of the app: the store keeps its keys, the manager starts over.
    void Launch(DateTime at) {
        // The time has to be set before Initialize, which stamps the launch with it: the tests
        // expect lastPlayedDateTime to equal the launch time.
        now = at;
        CurrentUserLifeCycleManager::ResetForTests();
        CurrentUserLifeCycleManager::Initialize();
    }

    // Starting time for the tests that pass now to Launch or call Initialize directly.
    DateTime now{2026, 12, 27, 10, 0, 0};

private:
    DateTimeNowProvider::NowFunction originalNow_;
};

TEST_F(UserLifeCycleManagerTest, FirstLaunchCountsDayOneAndWritesBothKeys) {
    Launch(DateTime(2026, 12, 27, 10, 0, 0));
    auto current = CurrentUserLifeCycleManager::GetCurrent();
    EXPECT_EQ(current.appLaunchCount, 1);
    EXPECT_EQ(current.playedDayCount, 1);
    EXPECT_EQ(current.lastPlayedDateTime, now);
    // The day's data starts with the launch time as its first session, no games and no minutes.
    EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrentPlayedDayData(), (UserPlayedDayData{now, 0, 0}));
    UserLifeCycle saved;
    UserPlayedDayData savedDay;
    EXPECT_TRUE(SaveManager::TryGetObject(CurrentUserLifeCycleManager::CURRENT_KEY, saved));
    EXPECT_TRUE(SaveManager::TryGetObject(CurrentUserLifeCycleManager::USER_PLAYED_DAY_KEY, savedDay));
    EXPECT_EQ(saved.appLaunchCount, 1);
}

TEST_F(UserLifeCycleManagerTest, LaunchesCountDaysByCalendarDateAndTheClockGoingBackIsNoNewDay) {
    Launch(DateTime(2026, 12, 27, 10, 0, 0));
    CurrentUserLifeCycleManager::AddEndedGameCount("Normal");
    struct Case {
        DateTime at;
        int launches;
        int days;
        int gamesToday;
    };
    // 23:59 is still the 27th, so the day count stays 1 and the game ended earlier still counts
    // for today. Two minutes later the date is the 28th: day 2, with today's games back to 0. The
    // launch on the 26th is counted as a launch and moves lastPlayedDateTime back, but the day
    // count stays 2.
    for (const auto& step :
         {Case{DateTime(2026, 12, 27, 23, 59, 0), 2, 1, 1}, Case{DateTime(2026, 12, 28, 0, 1, 0), 3, 2, 0},
          Case{DateTime(2026, 12, 26, 12, 0, 0), 4, 2, 0}}) {
        Launch(step.at);
        auto current = CurrentUserLifeCycleManager::GetCurrent();
        EXPECT_EQ(current.appLaunchCount, step.launches);
        EXPECT_EQ(current.playedDayCount, step.days);
        EXPECT_EQ(current.lastPlayedDateTime, step.at);
        EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrentPlayedDayData().nGameToday, step.gamesToday);
        // Each launch begins a new session, so the session table is empty again while the lifetime
        // count keeps its 1.
        EXPECT_TRUE(current.gameTypesToEndedGameInSessionCounts->empty());
        EXPECT_EQ(current.GetEndedGameCount("Normal"), 1);
    }
}

TEST_F(UserLifeCycleManagerTest, CountersStopAtTheIntMaximumInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    UserLifeCycle full;
    full.appLaunchCount = kMax;
    full.playedDayCount = kMax;
    // A day before the launch below, so that launch would raise both the launch count and the day
    // count if they were not already full.
    full.lastPlayedDateTime = DateTime(2026, 12, 26, 10, 0, 0);
    // Two full game types, because the global count adds them up: kMax + kMax has to stop at kMax
    // as well.
    full.gameTypesToEndedGameCounts = GameTypeCounts{{"Normal", kMax}, {"Solo", kMax}};
    full.gameTypesToStartedGameCounts = GameTypeCounts{{"Normal", kMax}};
    SaveManager::SetObject(CurrentUserLifeCycleManager::CURRENT_KEY, full);

    Launch(DateTime(2026, 12, 27, 10, 0, 0));
    CurrentUserLifeCycleManager::AddEndedGameCount("Normal");
    CurrentUserLifeCycleManager::AddStartedGameCount("Normal");
    auto current = CurrentUserLifeCycleManager::GetCurrent();
    EXPECT_EQ(current.appLaunchCount, kMax);
    EXPECT_EQ(current.playedDayCount, kMax);
    EXPECT_EQ(current.GetEndedGameCount("Normal"), kMax);
    EXPECT_EQ(current.GetStartedGameCount("Normal"), kMax);
    EXPECT_EQ(current.GlobalEndedGameCount(), kMax);

    // The day's game count, relaunched on the same day.
    SaveManager::SetObject(CurrentUserLifeCycleManager::USER_PLAYED_DAY_KEY,
                           UserPlayedDayData{DateTime(2026, 12, 27, 9, 0, 0), kMax, 0});
    // The day's record was written straight to the store, so the manager needs a launch to read
    // it. The date is the same, so the full count is kept instead of starting at 0, and the next
    // ended game meets the limit.
    Launch(DateTime(2026, 12, 27, 11, 0, 0));
    CurrentUserLifeCycleManager::AddEndedGameCount("Solo");
    EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrentPlayedDayData().nGameToday, kMax);
}

TEST_F(UserLifeCycleManagerTest, EndedGamesCountInSessionOnlyOneByOne) {
    Launch(now);
    CurrentUserLifeCycleManager::AddEndedGameCount("Normal", 1);
    // An amount above one goes into the lifetime count, 1 + 5 = 6, but is left out of the session
    // count, which stays 1 with a warning. The day's count rises by one per call whatever the
    // amount, hence 2.
    CurrentUserLifeCycleManager::AddEndedGameCount("Normal", 5);
    auto current = CurrentUserLifeCycleManager::GetCurrent();
    EXPECT_EQ(current.GetEndedGameCount("Normal"), 6);
    EXPECT_EQ(current.GetEndedGameCountInSession("Normal"), 1);
    EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrentPlayedDayData().nGameToday, 2);
    EXPECT_TRUE(Logged(LogLevel::Warning, "System does not increase gameTypesToEndedGameInSessionCounts"));
    CurrentUserLifeCycleManager::AddStartedGameCount("Solo");
    EXPECT_EQ(CurrentUserLifeCycleManager::GetStartedGameCount("Solo"), 1);
    // The started Solo game does not enter this sum, which covers ended games alone.
    EXPECT_EQ(CurrentUserLifeCycleManager::GetGlobalEndedGameCount(), 6);
}

TEST_F(UserLifeCycleManagerTest, PlayTimeAddsMinutesAndNeverWipesTheSavedLifeCycleBeforeInitialize) {
    Launch(now);
    // The argument is in seconds and the stored value in minutes: 90 / 60 = 1.5.
    CurrentUserLifeCycleManager::IncrementPlayTimeTodayOnGameEnded(90.0f);
    EXPECT_FLOAT_EQ(CurrentUserLifeCycleManager::GetCurrentPlayedDayData().playTimeInMinutesToday, 1.5f);

    CurrentUserLifeCycleManager::ResetForTests();
    // The manager holds no life cycle at this point, so saving one here would replace the good
    // record. The launch count of 1 read back below shows that the record from the launch is still
    // there.
    CurrentUserLifeCycleManager::IncrementPlayTimeTodayOnGameEnded(30.0f);
    UserLifeCycle saved;
    ASSERT_TRUE(SaveManager::TryGetObject(CurrentUserLifeCycleManager::CURRENT_KEY, saved));
    EXPECT_EQ(saved.appLaunchCount, 1);
}

TEST_F(UserLifeCycleManagerTest, GetCurrentIsACopyAndForceStateReplaces) {
    Launch(now);
    // The tables are copied too: the 99 written into this copy leaves the manager's own count at
    // 0.
    auto copy = CurrentUserLifeCycleManager::GetCurrent();
    (*copy.gameTypesToEndedGameCounts)["Normal"] = 99;
    EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrent().GetEndedGameCount("Normal"), 0);

    UserLifeCycle forced = copy;
    forced.gameTypesToStartedGameCounts.reset(); // an older record without its table
    CurrentUserLifeCycleManager::ForceState(forced);
    EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrent().GetEndedGameCount("Normal"), 99);
    CurrentUserLifeCycleManager::AddStartedGameCount("Normal"); // must not fail on the missing table
    EXPECT_EQ(CurrentUserLifeCycleManager::GetStartedGameCount("Normal"), 1);
}

TEST_F(UserLifeCycleManagerTest, CallsBeforeInitializeAndAfterAResetRaise) {
    const std::string message =
        "[CurrentUserLifeCycleManager] Cannot call until initialization has been performed. Action: Call "
        "Initialize()";
    // Fails when nothing is thrown as well as when the message differs, since the whole text is
    // compared.
    auto expectRaises = [&] {
        try {
            (void)CurrentUserLifeCycleManager::GetCurrent();
            ADD_FAILURE();
        } catch (const Engine::Exception& e) {
            EXPECT_EQ(e.what(), message);
        }
    };
    expectRaises();
    Launch(now);
    // Deleting all saves also puts the manager back to its uninitialized state, without a call to
    // its own reset. The next Initialize finds no record and counts from 1 again, not 2.
    SaveManager::DeleteAll();
    expectRaises();
    CurrentUserLifeCycleManager::Initialize();
    EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrent().appLaunchCount, 1);
}

TEST_F(UserLifeCycleManagerTest, CatchUpFunctionFillsAFreshStoreAndItsFailureFallsBack) {
    // The returned record stands for the past, and the current launch is counted on top of it: 40
    // becomes 41 launches and 12 becomes 13 days. Its last played date is left at the default,
    // which still makes this a new day.
    CurrentUserLifeCycleManager::Initialize([] {
        UserLifeCycle legacy;
        legacy.appLaunchCount = 40;
        legacy.playedDayCount = 12;
        return legacy;
    });
    EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrent().appLaunchCount, 41);
    EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrent().playedDayCount, 13);

    SaveManager::ResetForTests();
    // With a new store and a reset manager the second run is a first launch again; the record with
    // 41 launches must not be found.
    SaveManager::SetSaveSystem(std::make_unique<InMemorySaveSystem>());
    CurrentUserLifeCycleManager::ResetForTests();
    CurrentUserLifeCycleManager::Initialize(
        []() -> UserLifeCycle { throw std::runtime_error("legacy store unreadable"); });
    // The exception stays inside Initialize: the launch is counted on a default record, and the
    // failure only shows in the log.
    EXPECT_EQ(CurrentUserLifeCycleManager::GetCurrent().appLaunchCount, 1);
    EXPECT_TRUE(Logged(LogLevel::Exception,
                       "Fail to get userLifeCycle from catch-up function. Falling back to default."));
}

} // namespace
