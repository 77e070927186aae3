/*
 * Runs the double crowns period through its cycle on a clock the tests move by hand: unavailable
 * below the unlock level, ready, running, cooling down, ready again. The fixture feeds its own
 * time to DateTimeNowProvider, sets the level through XP and initializes the manager; the tests
 * then start, lengthen or end a period and read the result from the state and the saved period.
 * With the fixture's settings a period lasts 30 minutes and the cooldown 60 minutes after its end,
 * which gives the expected times below.
 */
#include "game/leagues/DoubleCrownsPeriodManager.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdsManager.h"
#include "framework/progression/PlayerProgressionManager.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/leagues/LeagueSetBonusAvailableButtonHandler.h"
#include "game/leagues/LeagueSetBonusExpiredButtonHandler.h"
#include "tests/game/leagues/LeaguesFixture.h"

#include <gtest/gtest.h>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::DateTime;
using Quorvanel::Common::DateTimeKind;
using Quorvanel::Common::DateTimeNowProvider;
using Quorvanel::Common::PlayerProgressionManager;
using Quorvanel::Common::TimeSpan;
using Manager = DoubleCrownsPeriodManager;
using State = DoubleCrownsPeriodState;

// Time stands still unless a test calls Advance, so start and end times can be compared exactly.
class DoubleCrownsPeriodManagerTest : public LeaguesFixture {
protected:
    void SetUp() override {
        LeaguesFixture::SetUp();
        // The callback reads the member at each call, so an Advance is seen at once. It holds a
        // pointer to this fixture, so TearDown must replace it before the object goes away.
        DateTimeNowProvider::SetGetNow([this] { return now; });
        // Levels 1 to 6, 100 XP apart.
        PlayerProgressionManager::Instance().ParseConfigThenRegisterKey(
            {"levels", "https://x.example/levels.json",
             R"([{"Rank":1,"Xp":0},{"Rank":2,"Xp":100},{"Rank":3,"Xp":200},{"Rank":4,"Xp":300},{"Rank":5,"Xp":400},{"Rank":6,"Xp":500}])"});
        // Level 5 is the unlock level: a test begins with the period ready unless it sets another
        // level.
        SetLevel(5);
        Manager::Initialize();
    }
    void TearDown() override {
        DateTimeNowProvider::SetGetNow([] { return DateTime::Now(); });
        LeaguesFixture::TearDown();
    }

    // Gives the XP at which a level begins in the table of SetUp: level 5 needs (5 - 1) * 100 =
    // 400.
    static void SetLevel(int level) { PlayerProgressionManager::Instance().SetXp((level - 1) * 100); }
    // A negative number of minutes sets the clock back.
    void Advance(double minutes) { now = now + TimeSpan::FromMinutes(minutes); }

    State CurrentState(TimeSpan& timeLeft, TimeSpan& delay) {
        return Manager::GetDoubleCrownsPeriodState(timeLeft, delay);
    }
    State CurrentState() {
        TimeSpan timeLeft;
        TimeSpan delay;
        return CurrentState(timeLeft, delay);
    }

    // Must stay declared before now, which copies it: members are initialized in the order of
    // their declaration.
    DateTime start{DateTime(2026, 12, 27, 12, 0, 0, 0, DateTimeKind::Utc)};
    DateTime now{start};
};

TEST_F(DoubleCrownsPeriodManagerTest, ThePeriodIsUnlockedAtItsLevelAndTheNextLeagueMatchStartsIt) {
    SetLevel(4);
    EXPECT_EQ(CurrentState(), State::Unavailable);
    EXPECT_FALSE(Manager::IsUnlocked());
    EXPECT_FALSE(Manager::TryStartDoubleCrownsPeriod());
    EXPECT_FALSE(Manager::SavedPeriod().has_value());

    SetLevel(5);
    EXPECT_EQ(CurrentState(), State::Ready);
    ASSERT_TRUE(Manager::TryStartDoubleCrownsPeriod());
    EXPECT_EQ(Manager::BonusDuration(), 30);
    TimeSpan timeLeft;
    TimeSpan delay;
    EXPECT_EQ(CurrentState(timeLeft, delay), State::OnGoing);
    EXPECT_EQ(timeLeft, TimeSpan::FromMinutes(30));
    // While the period runs, the delay covers the rest of it and the cooldown: 30 + 60 = 90
    // minutes.
    EXPECT_EQ(delay, TimeSpan::FromMinutes(90));
    EXPECT_EQ(Manager::SavedPeriod()->endUTC, start + TimeSpan::FromMinutes(30));
    // A running period is not restarted.
    Advance(5);
    EXPECT_FALSE(Manager::TryStartDoubleCrownsPeriod());
    // The refused call must leave the saved start alone, or each new match would push the end
    // further away.
    EXPECT_EQ(Manager::SavedPeriod()->startUTC, start);
}

TEST_F(DoubleCrownsPeriodManagerTest, AnAdWatchedDuringThePeriodLengthensItAndOneAfterItChangesNothing) {
    ASSERT_TRUE(Manager::TryStartDoubleCrownsPeriod());
    Advance(10);
    // Exactly one subscriber per ad event: with two, a single ad would lengthen the period twice.
    EXPECT_EQ(Quorvanel::Common::AdsManager::RewardedShown().SubscriberCount(), 1u);
    EXPECT_EQ(Quorvanel::Common::AdsManager::InterstitialShown().SubscriberCount(), 1u);
    Manager::LengthenForAd(TimeSpan::FromMinutes(3));
    // The 3 minutes are added to the end (30 + 3 = 33), not counted from the ad at minute 10.
    EXPECT_EQ(Manager::SavedPeriod()->endUTC, start + TimeSpan::FromMinutes(33));
    EXPECT_EQ((*persisted).count(Manager::LAST_DOUBLE_CROWNS_PERIOD_KEY), 1u);

    Advance(24); // 1 minute after the end
    Manager::LengthenForAd(TimeSpan::FromMinutes(3));
    EXPECT_EQ(Manager::SavedPeriod()->endUTC, start + TimeSpan::FromMinutes(33));
}

TEST_F(DoubleCrownsPeriodManagerTest, TheCooldownRunsFromTheEndAndEndsExactlyAtItsLength) {
    ASSERT_TRUE(Manager::TryStartDoubleCrownsPeriod());
    // Minute 89 is one short of 30 + 60, and the time left is zero rather than negative.
    Advance(30 + 59);
    TimeSpan timeLeft;
    TimeSpan delay;
    EXPECT_EQ(CurrentState(timeLeft, delay), State::DelayUntilNext);
    EXPECT_EQ(delay, TimeSpan::FromMinutes(1));
    EXPECT_EQ(timeLeft, TimeSpan::Zero());
    EXPECT_FALSE(Manager::TryStartDoubleCrownsPeriod());

    // At minute 90 exactly the cooldown is over: the limit itself already counts as ready.
    Advance(1);
    EXPECT_EQ(CurrentState(), State::Ready);
    EXPECT_TRUE(Manager::TryStartDoubleCrownsPeriod());
}

TEST_F(DoubleCrownsPeriodManagerTest, AMatchStartedInsideThePeriodEarnsTheBonusWhenItEndsAfterIt) {
    ASSERT_TRUE(Manager::TryStartDoubleCrownsPeriod());
    Advance(29);
    const DateTime matchStart = now;
    Advance(6);
    // The clock is at minute 35, but the start of the match decides: minute 29 earns the bonus and
    // 35 does not. The first instant of the period counts, one second earlier does not.
    EXPECT_TRUE(Manager::ShouldApplyDoubleCrownsBonus(matchStart));
    EXPECT_FALSE(Manager::ShouldApplyDoubleCrownsBonus(now));
    EXPECT_TRUE(Manager::ShouldApplyDoubleCrownsBonus(start));
    EXPECT_FALSE(Manager::ShouldApplyDoubleCrownsBonus(start - TimeSpan::FromSeconds(1)));
    std::chrono::system_clock::duration delay{};
    EXPECT_FALSE(Manager::IsDoubleCrownsPeriodOnGoing(delay));
    // The next period can start at minute 90, and 90 - 35 leaves 55.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(delay).count(), 55);
}

TEST_F(DoubleCrownsPeriodManagerTest, TheTesterButtonsForgetOrEndThePeriod) {
    // With no period saved, forcing the end must not create one.
    Manager::ForceEndOfDoubleCrownsPeriod();
    EXPECT_FALSE(Manager::SavedPeriod().has_value());

    ASSERT_TRUE(Manager::TryStartDoubleCrownsPeriod());
    Advance(10);
    Manager::ForceEndOfDoubleCrownsPeriod();
    EXPECT_EQ(Manager::SavedPeriod()->endUTC, now);
    Advance(1);
    EXPECT_EQ(CurrentState(), State::DelayUntilNext);

    // The cooldown is worked out from the saved period, so forgetting the period removes the
    // cooldown too.
    Manager::MakeDoubleCrownsPeriodReady();
    EXPECT_FALSE(Manager::SavedPeriod().has_value());
    EXPECT_EQ(CurrentState(), State::Ready);
}

TEST_F(DoubleCrownsPeriodManagerTest, TheSetBonusButtonsActOnATestersDeviceOnly) {
    auto* endButton = Engine::SceneObject::Create("End")->AddComponent<Engine::Button>();
    endButton->Owner().AddComponent<LeagueSetBonusExpiredButtonHandler>();
    auto* readyButton = Engine::SceneObject::Create("Ready")->AddComponent<Engine::Button>();
    readyButton->Owner().AddComponent<LeagueSetBonusAvailableButtonHandler>();
    Engine::Application::Instance().AdvanceFrames(1);
    ASSERT_TRUE(Manager::TryStartDoubleCrownsPeriod());
    Advance(10);

    endButton->Press();
    EXPECT_EQ(CurrentState(), State::OnGoing);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "is a testers' tool"));

    // The same button works only once QA has been initialized with the saved flag and the checked
    // version.
    Quorvanel::Common::SaveManager::SetBool(Quorvanel::Common::QA::IS_TESTER_KEY, true);
    Quorvanel::Common::QA::SetIsVersionChecked(true);
    Await(Quorvanel::Common::QA::Initialize());
    endButton->Press();
    EXPECT_EQ(Manager::SavedPeriod()->endUTC, now);
    readyButton->Press();
    EXPECT_EQ(CurrentState(), State::Ready);
}

TEST_F(DoubleCrownsPeriodManagerTest, AClockSetBackBeforeTheStartCountsAsNotRunningAndAllowsANewPeriod) {
    ASSERT_TRUE(Manager::TryStartDoubleCrownsPeriod());
    // An hour before the saved start, the old period must not block the player, so the new one
    // replaces it and starts at the earlier time.
    Advance(-60);
    EXPECT_EQ(CurrentState(), State::Ready);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Now is before start, should not happen."));
    EXPECT_TRUE(Manager::TryStartDoubleCrownsPeriod());
    EXPECT_EQ(Manager::SavedPeriod()->startUTC, now);
}

TEST_F(DoubleCrownsPeriodManagerTest, MissingSettingsRaiseWhereTheyAreNeededOnly) {
    doubleCrowns = "";
    Manager::ResetForTests();
    Configure();
    EXPECT_ANY_THROW(Manager::IsUnlocked());
    EXPECT_ANY_THROW(Manager::TryStartDoubleCrownsPeriod());
    EXPECT_FALSE(Manager::ShouldApplyDoubleCrownsBonus(now));
    EXPECT_NO_THROW(Manager::MakeDoubleCrownsPeriodReady());
    // This overload brings its own numbers and so works where the one without arguments throws.
    // The second call is refused because the first period is still running.
    EXPECT_TRUE(Manager::TryStartDoubleCrownsPeriod(30, 60, 5, 5));
    EXPECT_FALSE(Manager::TryStartDoubleCrownsPeriod(30, 60, 5, 5));
}

} // namespace
} // namespace ZoltoTest
