/*
 * Checks the rules of the missions manager without any UI: which missions are offered and when,
 * how claims refill the list, how events scale their missions, and what survives a restart. Most
 * of the work happens inside Parse, which loads the saved state and creates the missions, so
 * clock, level, event, saved text and random seed are prepared before it. Afterwards the tests act
 * on live controllers and compare ids, counters, analytics events and the saved JSON.
 */
#include "tests/framework/missions/MissionsFixture.h"

#include <gmock/gmock.h>

using namespace Quorvanel::Common;
using namespace Quorvanel::Common::Testing;
using Engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Adds shortcuts for daily tables and for finding and claiming a mission by its id.
class MissionsManagerTest : public MissionsFixture {
protected:
    // Ids run from 1 to n and each target is 2, so a single step is half way. Whether n is above 3
    // decides if a claim can bring in a new id or has to start over.
    std::vector<MissionConfig> DailyRows(int n) {
        std::vector<MissionConfig> rows;
        for (int id = 1; id <= n; ++id)
            rows.push_back(Row(id, DurationType::Day, 2));
        return rows;
    }
    // Skips controllers that are hidden in the UI, a filter that LiveIds doesn't apply. This
    // matters once an id has come round again and an older controller with the same id may still
    // be held. Returns null when nothing visible matches.
    std::shared_ptr<MissionController> LiveById(int id) {
        for (const auto& c : Manager().LiveMissionControllers())
            if (c->Config().id == id && c->IsVisibleInUI())
                return c;
        return nullptr;
    }
    // Runs the claim to its end, so the refill is in place when this returns. A failed assertion
    // leaves this helper but not the calling test.
    void CompleteAndClaim(int id) {
        auto controller = LiveById(id);
        ASSERT_TRUE(controller);
        controller->ForceComplete();
        RunToCompletion(controller->ClaimReward(nullptr, false));
    }
};

} // namespace

TEST_F(MissionsManagerTest, FirstRunOffersThreeDailyMissionsFromFourOClock) {
    // Eight rows are more than the three places, so the first three ids are taken in table order.
    Parse(DailyRows(8));
    EXPECT_THAT(LiveIds(), ElementsAre(1, 2, 3));
    for (const auto& c : Manager().LiveMissionControllers()) {
        EXPECT_EQ(c->State().StartDateTime, DateTime(2026, 1, 21, 4, 0, 0));
        EXPECT_EQ(handler->created.front()->activations, 1);
    }
    EXPECT_EQ(CountEvents("mission_created"), 3);
}

TEST_F(MissionsManagerTest, BeforeFourOClockThePeriodBeganYesterday) {
    // At 03:00 the 04:00 start of the 21st is still ahead, so the current period is the one that
    // began on the 20th.
    base = DateTime(2026, 1, 21, 3, 0, 0);
    Parse(DailyRows(3));
    EXPECT_EQ(Manager().LiveMissionControllers().front()->State().StartDateTime,
              DateTime(2026, 1, 20, 4, 0, 0));
}

TEST_F(MissionsManagerTest, ClaimRefillsAtOnceAndTheSixthWaitsForTheNextPeriod) {
    Parse(DailyRows(8));
    CompleteAndClaim(1);
    // The claimed mission 1 stays in the list while mission 4 takes over its place, hence four
    // ids.
    EXPECT_THAT(LiveIds(), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(LiveById(4)->Status(), MissionStatus::New);
    CompleteAndClaim(2);
    EXPECT_EQ(LiveById(5)->Status(), MissionStatus::New);
    // With five missions per day, 1 to 5 use up the quota: three at the start and two refills. The
    // third claim brings in mission 6, which can be seen already but starts at 04:00 the next day.
    CompleteAndClaim(3);
    auto sixth = LiveById(6);
    ASSERT_TRUE(sixth);
    EXPECT_EQ(sixth->Status(), MissionStatus::Upcoming);
    EXPECT_EQ(sixth->State().StartDateTime, DateTime(2026, 1, 22, 4, 0, 0));
    EXPECT_EQ(Manager().Counters().DailyClaimedTotal, 3);
    EXPECT_EQ(Manager().Counters().DailyCompletedTotal, 3);
    EXPECT_EQ(CountEvents("mission_claimed"), 3);
}

TEST_F(MissionsManagerTest, ClaimIsSavedAtOnce) {
    Parse(DailyRows(4));
    auto controller = LiveById(2);
    controller->ForceComplete();
    // The task is neither awaited nor given a frame, so the save has to be written during the call
    // itself.
    controller->ClaimReward(nullptr, false).Forget();
    const auto text = SaveManager::GetString(MissionsManager::MISSIONS_STATE_SAVE_KEY);
    const auto saved = SaveManager::SerializerSettingsOfRecords().Deserialize<MissionsSaveState>(text);
    // Index 1 is the state of mission 2. The size check comes first so that the index below is
    // valid.
    ASSERT_GE(saved.MissionProgressStates.size(), 2u);
    EXPECT_TRUE(saved.MissionProgressStates[1].HasBeenClaimed);
}

TEST_F(MissionsManagerTest, AfterTheLargestIdTheCycleRestarts) {
    Parse(DailyRows(3));
    // Ids 1, 2, 3 live: claiming 1 cycles back to 1.
    CompleteAndClaim(1);
    EXPECT_EQ(LiveIds().back(), 1);
}

TEST_F(MissionsManagerTest, LastIdAboveEveryEligibleRowRestartsAtTheFirstRow) {
    Parse(DailyRows(4));
    // The refusals come after parsing, when missions 1 to 3 are already live. Claiming 3 then
    // looks for a later id, finds 4 refused, and has to go back to row 1 instead of leaving the
    // place empty.
    handler->refused[4] = true;
    handler->refused[3] = true;
    CompleteAndClaim(3);
    EXPECT_EQ(LiveIds().back(), 1);
}

TEST_F(MissionsManagerTest, WeeklyPeriodStartsOnItsWeekday) {
    // Wednesday (3) at 04:00.
    base = DateTime(2026, 1, 20, 10, 0, 0); // Tuesday
    EXPECT_EQ(MissionsManager::GetPeriodStartDateTime(DurationType::Week, 4, 3),
              DateTime(2026, 1, 14, 4, 0, 0));
    // The start hour of 04:00 has passed on the right weekday, so the week begins today. On
    // Tuesday the latest Wednesday was the 14th, and at 03:00 on Wednesday, checked below, it
    // still is.
    base = DateTime(2026, 1, 21, 5, 0, 0); // Wednesday
    EXPECT_EQ(MissionsManager::GetPeriodStartDateTime(DurationType::Week, 4, 3),
              DateTime(2026, 1, 21, 4, 0, 0));
    base = DateTime(2026, 1, 21, 3, 0, 0);
    EXPECT_EQ(MissionsManager::GetPeriodStartDateTime(DurationType::Week, 4, 3),
              DateTime(2026, 1, 14, 4, 0, 0));
    // An event has no recurring period to compute. Its dates come from the handler's event details
    // instead.
    EXPECT_THROW(MissionsManager::GetPeriodStartDateTime(DurationType::Event, 4, 3),
                 Engine::ArgumentException);
}

TEST_F(MissionsManagerTest, NewEventPicksItsMissionsAtRandomAndClaimedOnesComeBackHarder) {
    std::vector<MissionConfig> rows;
    for (int id = 101; id <= 110; ++id)
        rows.push_back(Row(id, DurationType::Event, 4, "10_COIN"));
    handler->event = EventMissionDetails{"winter", DateTime(2026, 1, 20), DateTime(2026, 1, 27)};
    // The draw happens during parsing, so the seed has to be set before it.
    SeedRandom(1);
    Parse(rows);
    // A copy, so the later claim doesn't change the set that the live ids are compared with.
    const auto set = Manager().EventState().IdToCompletedCount;
    ASSERT_EQ(set.size(), 3u);
    const auto live = LiveIds(DurationType::Event);
    ASSERT_EQ(live.size(), 3u);
    for (int id : live)
        EXPECT_TRUE(set.contains(id));
    std::vector<int> picked;
    for (const auto& [id, count] : set)
        picked.push_back(id);
    // Three out of ten ids give 120 possible sets, and one of them is the first three in order. A
    // change to the seed or to the way of drawing could hit that set by chance and fail here.
    EXPECT_NE(picked, (std::vector<int>{101, 102, 103})) << "picked at random from a seeded generator";

    const int first = live.front();
    auto controller = LiveById(first);
    controller->IncreaseBy(4);
    // The count goes up when the target of 4 is reached, before the reward is claimed.
    EXPECT_EQ(Manager().EventState().IdToCompletedCount.at(first), 1);
    RunToCompletion(controller->ClaimReward(nullptr, false));
    auto again = LiveById(first);
    ASSERT_TRUE(again);
    EXPECT_NE(again, controller);
    // The second round uses the second multipliers: 4 * 1.5 = 6 to reach, and 10 * 2 = 20 coins. A
    // new controller carries these values, while the end date remains that of the event.
    EXPECT_EQ(again->GetValueToReach(), 6);
    EXPECT_EQ(again->GetReward().amount, 20);
    EXPECT_EQ(again->State().EndDateTime, DateTime(2026, 1, 27));
}

TEST_F(MissionsManagerTest, EndedEventClaimsCompletedMissionsSilentlyAndDropsThemAll) {
    std::vector<MissionConfig> rows{Row(101, DurationType::Event, 2, "10_COIN"),
                                    Row(102, DurationType::Event, 2, "20_COIN")};
    handler->event = EventMissionDetails{"winter", DateTime(2026, 1, 20), DateTime(2026, 1, 27)};
    // No daily missions and two event places, so both rows are live and nothing else can add a
    // reward or an analytics event.
    SetSettings(R"({"unlockedAtPlayerLevel":2,"hourToStartMissions":4,"nDailyMissionsByDay":5,
        "nDailyMissionsSimultaneously":0,"nEventMissionsSimultaneously":2})");
    Parse(rows);
    // Mission 101 reaches its target of 2 and mission 102 stays unfinished, so just one of the two
    // rewards may be paid when the event ends.
    LiveById(101)->SetTo(2);
    handler->event.reset();
    Manager().UpdateMissions();
    EXPECT_TRUE(LiveIds(DurationType::Event).empty());
    EXPECT_THAT(rewards->given, ElementsAre("10_COIN mission_101"));
    EXPECT_FALSE(Manager().EventState().HasEvent());
    // The reward is granted without a mission_claimed event, unlike a claim made through the
    // controller.
    EXPECT_EQ(CountEvents("mission_claimed"), 0);
}

TEST_F(MissionsManagerTest, ProgressToastsStartFromTheMinimumStep) {
    handler->minStep = 100;
    Parse({Row(1, DurationType::Day, 1000)});
    auto controller = LiveById(1);
    // The distance is measured from the last seen value, not per increase. The first 60 stay below
    // the step of 100; the second 60 bring the distance to 120.
    controller->IncreaseBy(60);
    EXPECT_FALSE(controller->HasSeenProgress());
    controller->IncreaseBy(60);
    EXPECT_TRUE(controller->HasSeenProgress());
    EXPECT_EQ(controller->GetPreviousSeenValue(), 0) << "the toast moves it when it plays";
}

TEST_F(MissionsManagerTest, ProgressBelowTheStepIsStillSaved) {
    handler->minStep = 100;
    Parse({Row(1, DurationType::Day, 1000)});
    LiveById(1)->IncreaseBy(60);
    // Unlike a claim, progress is given a moment to reach the save. No toast is due at 60 with a
    // step of 100, so the save can't depend on one being shown.
    AdvanceSeconds(0.6);
    const auto saved = SaveManager::SerializerSettingsOfRecords().Deserialize<MissionsSaveState>(
        SaveManager::GetString(MissionsManager::MISSIONS_STATE_SAVE_KEY));
    EXPECT_EQ(saved.MissionProgressStates.at(0).Value(), 60);
}

TEST_F(MissionsManagerTest, SavedMissionsComeBackAfterARestart) {
    Parse(DailyRows(5));
    LiveById(2)->IncreaseByOne();
    AdvanceSeconds(0.6);
    // Drops the manager's state but leaves the save system alone, as a restart would. The 0.6
    // seconds before it let the progress be written first.
    MissionsManager::ResetForTests();
    handler->created.clear();
    Parse(DailyRows(5));
    EXPECT_THAT(LiveIds(), ElementsAre(1, 2, 3));
    EXPECT_EQ(LiveById(2)->GetValue(), 1);
}

TEST_F(MissionsManagerTest, UnreadableSavedStateGivesFreshMissions) {
    // The broken text has to be in place before parsing, which is when the state is loaded. The
    // manager warns and starts over instead of failing.
    SaveManager::SetString(MissionsManager::MISSIONS_STATE_SAVE_KEY, "{not json");
    Parse(DailyRows(5));
    EXPECT_TRUE(Logged(LogLevel::Warning, "Couldn't load missions state. Action: reset missions state."));
    EXPECT_THAT(LiveIds(), ElementsAre(1, 2, 3));
}

TEST_F(MissionsManagerTest, SavedMissionMissingFromTheTableIsDropped) {
    Parse(DailyRows(5));
    AdvanceSeconds(0.6);
    MissionsManager::ResetForTests();
    // The save holds missions 1, 2 and 3, but this table lacks 2. Missions 1 and 3 are kept, and
    // the free place goes to 4.
    Parse({Row(1, DurationType::Day, 2), Row(3, DurationType::Day, 2), Row(4, DurationType::Day, 2)});
    EXPECT_TRUE(Logged(LogLevel::Warning, "missionProgressState 2 not found in config"));
    EXPECT_THAT(LiveIds(), ElementsAre(1, 3, 4));
}

TEST_F(MissionsManagerTest, RenewalAskedForDuringARenewalRunsAfterIt) {
    Parse(DailyRows(9));
    // The clock jumps past the period without the expiry checks firing: the renewal itself reports the
    // expiries, and each report asks for another renewal.
    jump = TimeSpan::FromDays(1);
    Manager().UpdateMissions();
    // The three expired missions are gone and the ids carry on after 3. Each expiry is counted
    // once, although the reports ask for further renewals.
    EXPECT_THAT(LiveIds(), ElementsAre(4, 5, 6));
    EXPECT_EQ(Manager().Counters().DailyExpiredTotal, 3);
    LiveById(5)->IncreaseByOne();
    EXPECT_TRUE(LiveById(5)->HasSeenProgress()) << "the new missions are followed";
}

TEST_F(MissionsManagerTest, NothingBeforeTheUnlockLevel) {
    // The settings unlock missions at level 2, so level 1 is just below the limit.
    handler->level = 1;
    Parse(DailyRows(3));
    EXPECT_TRUE(Manager().LiveMissionControllers().empty());
    EXPECT_FALSE(Manager().AreMissionsAvailable());
}

TEST_F(MissionsManagerTest, VisibleMissionsAreSortedByCompletion) {
    Parse(DailyRows(3));
    // Mission 3 is at 1 of 2 and so moves to the front. Missions 1 and 2 are tied at zero and keep
    // their order.
    LiveById(3)->IncreaseByOne();
    const auto visible = Manager().VisibleMissionControllers();
    EXPECT_EQ(visible.front()->Config().id, 3);
    EXPECT_EQ(visible[1]->Config().id, 1);
}

TEST_F(MissionsManagerTest, AMissionWithoutATargetIsLeftOutAndTheSortStaysOrdered) {
    auto rows = DailyRows(3);
    // Index 1 is mission 2. It is dropped while parsing, so a row with a target of 0 doesn't take
    // part in the sort.
    rows[1].valueToReach = 0;
    Parse(rows);
    LiveById(3)->IncreaseByOne();
    // done before any game, it would hand its reward out for nothing
    EXPECT_FALSE(LiveById(2));
    const auto visible = Manager().VisibleMissionControllers();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.front()->Config().id, 3) << "the mission with progress comes first";
    for (const auto& mission : visible)
        EXPECT_NE(mission->Config().id, 2);
}

TEST_F(MissionsManagerTest, EmptyContentIsRefused) {
    // The handler is set directly because Parse would put a serialized table into the content.
    Manager().SetHandler(handler);
    EXPECT_THROW(Manager().ParseConfig(ConfigWithDownloadableContent{"a", "b", ""}),
                 Engine::ArgumentException);
}
