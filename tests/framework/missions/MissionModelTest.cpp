/*
 * Checks how mission progress, counters and event state are written to and read from saved JSON,
 * and how the mission table is parsed. Save tests go through SaveManager's record serializer in
 * both directions, and one compares the full text so that a change of field name, order or number
 * format shows up. Table tests feed JSON rows to MissionConfig::ParseTable, which drops a bad row
 * and keeps the others but throws when the text as a whole is not an array.
 */
#include "framework/missions/MissionConfig.h"
#include "framework/missions/MissionsSaveState.h"
#include "framework/saves/SaveManager.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;

TEST(MissionModelTest, ProgressStateLoadsValueAndSeenFlagAsSaved) {
    MissionProgressState state;
    state.Id = 7;
    state.StartDateTime = DateTime(2026, 1, 21, 4, 0, 0);
    state.SetValue(5);
    // Set after the value, because a changed value clears this flag.
    state.HasSeenProgress = true;
    state.PreviousSeenValue = 3;
    const auto text = SaveManager::SerializerSettingsOfRecords().Serialize(state);
    // Position 1 is directly after the opening brace, so Id is the first field.
    EXPECT_EQ(text.find("\"Id\""), 1u);
    // The order matters when loading: setting a changed value clears the seen flag, so the flag
    // has to be read after the value to survive.
    EXPECT_LT(text.find("\"Value\""), text.find("\"HasSeenProgress\""));

    const auto loaded = SaveManager::SerializerSettingsOfRecords().Deserialize<MissionProgressState>(text);
    EXPECT_EQ(loaded.Value(), 5);
    EXPECT_TRUE(loaded.HasSeenProgress);
    EXPECT_EQ(loaded.PreviousSeenValue, 0) << "written for the record, never read back";
    EXPECT_EQ(loaded.StartDateTime, state.StartDateTime);
    EXPECT_EQ(loaded.LastTrackedStatus, MissionStatus::None);
}

TEST(MissionModelTest, NewProgressClearsTheSeenFlag) {
    MissionProgressState state;
    state.HasSeenProgress = true;
    // The value is already 0, so nothing changes and the flag stays; the later step to 1 clears
    // it.
    state.SetValue(0);
    EXPECT_TRUE(state.HasSeenProgress);
    state.SetValue(1);
    EXPECT_FALSE(state.HasSeenProgress);
}

TEST(MissionModelTest, NullEventStateLoadsAsNoEvent) {
    // A null event must leave a usable default object rather than fail the load, and the counters
    // beside it must still be read. Just one counter is given, so the record need not list them
    // all.
    const auto saved = SaveManager::SerializerSettingsOfRecords().Deserialize<MissionsSaveState>(
        R"({"MissionProgressStates":[],"MissionsCounters":{"DailyClaimedTotal":4},"MissionEventState":null})");
    EXPECT_FALSE(saved.EventState.HasEvent());
    EXPECT_TRUE(saved.EventState.IdToCompletedCount.empty());
    EXPECT_EQ(saved.Counters.DailyClaimedTotal, 4);
}

TEST(MissionModelTest, EventStateRoundTrips) {
    MissionsSaveState state;
    state.EventState.EventId = "winter";
    // The entry with a count of 0 has to survive the round trip as well, rather than being treated
    // as absent.
    state.EventState.IdToCompletedCount = {{12, 2}, {30, 0}};
    state.Counters.EventCompletedTotal = 2;
    const auto text = SaveManager::SerializerSettingsOfRecords().Serialize(state);
    const auto loaded = SaveManager::SerializerSettingsOfRecords().Deserialize<MissionsSaveState>(text);
    EXPECT_EQ(loaded.EventState.EventId, "winter");
    EXPECT_EQ(loaded.EventState.IdToCompletedCount, state.EventState.IdToCompletedCount);
    EXPECT_EQ(loaded.Counters, state.Counters);
}

TEST(MissionModelTest, TableDropsInvalidRowsAndSortsById) {
    const auto table = MissionConfig::ParseTable(R"([
        {"id":3,"type":"WinXGames","valueToReach":5,"description":"d","durationType":0,"reward":"1_COIN"},
        {"id":0,"type":"WinXGames","valueToReach":5,"description":"d","durationType":0,"reward":"1_COIN"},
        {"id":4,"type":"WinXGames","valueToReach":5,"description":"","durationType":0,"reward":"1_COIN"},
        {"id":5,"type":"WinXGames","valueToReach":5,"description":"d","durationType":1,"reward":""},
        {"id":1,"type":"SaveXFullHouse","valueToReach":3,"description":"d","durationType":2,"reward":"1_COIN",
         "rewardIfFirstIsOwned":"2_COIN","minStepToShowNotification":100}])");
    // Three rows are dropped: one for id 0, one for an empty description and one for an empty
    // reward. The remaining ids 3 and 1 come out in ascending order, not in input order.
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].id, 1);
    // Duration types are given as numbers in the table, and 2 stands for Event.
    EXPECT_EQ(table[0].durationType, DurationType::Event);
    EXPECT_EQ(table[0].minStepToShowNotification, 100);
    EXPECT_EQ(table[1].id, 3);
}

TEST(MissionModelTest, UnreadableRowIsDroppedAndTheRestOfTheTableKept) {
    const auto table = MissionConfig::ParseTable(R"([
        {"id":1,"type":"WinXGames","valueToReach":5,"description":null,"durationType":0,"reward":"1_COIN"},
        {"id":2,"type":null,"valueToReach":5,"description":"d","durationType":0,"reward":"1_COIN"},
        {"id":3,"type":"WinXGames","valueToReach":"five","description":"d","durationType":0,"reward":"1_COIN"},
        {"id":4,"type":"WinXGames","valueToReach":5,"description":"d","durationType":0,"reward":"1_COIN"}])");
    // The first three rows fail on a null description, a null type and text in place of a number.
    // None of them may abort the parse, so the good row after them is still read.
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].id, 4);
}

TEST(MissionModelTest, TargetsOutsideOneToTheIntMaximumDropTheirRow) {
    std::string rows;
    int id = 0;
    // The limit is the int maximum although the field is unsigned: 4294967295 would fit in 32
    // unsigned bits but is still rejected. Fractions are rejected too, not rounded, so 2.5 doesn't
    // become 2. The last two values are the inclusive bounds.
    for (const char* target : {"-1", "0", "3000000000", "4294967295", "2.5", "1e300", "1", "2147483647"}) {
        // Ids count up from 1 so that each row is valid apart from its target; a comma goes before
        // each row except the first.
        rows += std::string(rows.empty() ? "" : ",") + R"({"id":)" + std::to_string(++id) +
                R"(,"type":"WinXGames","valueToReach":)" + target +
                R"(,"description":"d","durationType":0,"reward":"1_COIN"})";
    }
    // The target is valid here, so the row is dropped for its id, which is too large for an
    // integer.
    rows +=
        R"(,{"id":1e20,"type":"WinXGames","valueToReach":5,"description":"d","durationType":0,"reward":"1_COIN"})";
    // Again only one field is wrong: 9 is not a known duration type.
    rows +=
        R"(,{"id":20,"type":"WinXGames","valueToReach":5,"description":"d","durationType":9,"reward":"1_COIN"})";
    const auto table = MissionConfig::ParseTable("[" + rows + "]");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].valueToReach, 1u);
    EXPECT_EQ(table[1].valueToReach, 2147483647u);
}

TEST(MissionModelTest, TableThatIsNotAnArrayFails) {
    // Broken text and a lone object both throw, unlike a bad row inside an array, so callers must
    // be ready for an exception.
    EXPECT_ANY_THROW(MissionConfig::ParseTable("{not json"));
    EXPECT_ANY_THROW(MissionConfig::ParseTable(R"({"id":1})"));
}

TEST(MissionModelTest, SavedTextIsPinned) {
    MissionsSaveState state;
    MissionProgressState progress;
    progress.Id = 12;
    progress.CreationDateTime = DateTime(2026, 1, 20, 23, 59, 58);
    progress.StartDateTime = DateTime(2026, 1, 21, 4, 0, 0);
    progress.ValueToReachMultiplier = 1.5f;
    // 0.1 has no exact float form; the expected text holds the float widened to double,
    // 0.10000000149011612.
    progress.RewardAmountMultiplier = 0.1f;
    progress.HasSeenStart = true;
    progress.LastTrackedStatus = MissionStatus::Completed;
    progress.SetValue(9);
    progress.PreviousSeenValue = 4;
    // The second entry is left at its defaults to pin how unset fields are written: dates as
    // 0001-01-01T00:00:00, multipliers as 1.0 and the tracked status as -1.
    state.MissionProgressStates = {progress, MissionProgressState{}};
    state.Counters.DailyClaimedTotal = 3;
    // The quotes in the id check that strings are escaped in the output.
    state.EventState.EventId = "winter \"cup\"";
    state.EventState.StartDateTime = DateTime(2026, 2, 1, 0, 0, 0);
    state.EventState.EndDateTime = DateTime(2026, 2, 8, 0, 0, 0);
    // Inserted with 101 first, but written in ascending numeric order with the keys as strings:
    // "7" before "101".
    state.EventState.IdToCompletedCount = {{101, 2}, {7, 0}};
    // Compared character by character, so any change to a field's name, position or format fails
    // here. Enums are saved as numbers, with Completed as 4, which means renumbering them would
    // change the meaning of existing saves.
    const std::string golden =
        R"({"MissionProgressStates":[{"Id":12,"CreationDateTime":"2026-01-20T23:59:58","StartDateTime":"2026-01-21T04:00:00","EndDateTime":"0001-01-01T00:00:00","ValueToReachMultiplier":1.5,"RewardAmountMultiplier":0.10000000149011612,"HasSeenStart":true,"HasBeenClaimed":false,"LastTrackedStatus":4,"Value":9,"PreviousSeenValue":4,"HasSeenProgress":false},{"Id":0,"CreationDateTime":"0001-01-01T00:00:00","StartDateTime":"0001-01-01T00:00:00","EndDateTime":"0001-01-01T00:00:00","ValueToReachMultiplier":1.0,"RewardAmountMultiplier":1.0,"HasSeenStart":false,"HasBeenClaimed":false,"LastTrackedStatus":-1,"Value":0,"PreviousSeenValue":0,"HasSeenProgress":false}],"MissionsCounters":{"DailyExpiredTotal":0,"DailyCompletedTotal":0,"DailyClaimedTotal":3,"DailyPurchasedTotal":0,"WeeklyExpiredTotal":0,"WeeklyCompletedTotal":0,"WeeklyClaimedTotal":0,"WeeklyPurchasedTotal":0,"EventExpiredTotal":0,"EventCompletedTotal":0,"EventClaimedTotal":0,"EventPurchasedTotal":0},"MissionEventState":{"EventId":"winter \"cup\"","StartDateTime":"2026-02-01T00:00:00","EndDateTime":"2026-02-08T00:00:00","IdToCompletedCount":{"7":0,"101":2}}})";
    EXPECT_EQ(SaveManager::SerializerSettingsOfRecords().Serialize(state), golden);
    // An empty save still writes all its sections and counters, with null for the missing event
    // id.
    EXPECT_EQ(
        SaveManager::SerializerSettingsOfRecords().Serialize(MissionsSaveState{}),
        R"({"MissionProgressStates":[],"MissionsCounters":{"DailyExpiredTotal":0,"DailyCompletedTotal":0,"DailyClaimedTotal":0,"DailyPurchasedTotal":0,"WeeklyExpiredTotal":0,"WeeklyCompletedTotal":0,"WeeklyClaimedTotal":0,"WeeklyPurchasedTotal":0,"EventExpiredTotal":0,"EventCompletedTotal":0,"EventClaimedTotal":0,"EventPurchasedTotal":0},"MissionEventState":{"EventId":null,"StartDateTime":"0001-01-01T00:00:00","EndDateTime":"0001-01-01T00:00:00","IdToCompletedCount":{}}})");
    // The pinned text must also load, so that writing and reading can't drift apart.
    const auto loaded = SaveManager::SerializerSettingsOfRecords().Deserialize<MissionsSaveState>(golden);
    EXPECT_EQ(loaded.MissionProgressStates.size(), 2u);
    EXPECT_EQ(loaded.Counters.DailyClaimedTotal, 3);
    EXPECT_EQ(loaded.EventState.IdToCompletedCount.at(101), 2);
}
