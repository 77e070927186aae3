#include <gtest/gtest.h>

#include "framework/missions/MissionConfig.h"
#include "framework/missions/MissionsSaveState.h"
#include "framework/saves/SaveManager.h"

using namespace Quorvanel::Common;

TEST(MissionModelTest, ProgressStateLoadsValueAndSeenFlagAsSaved) {
    MissionProgressState state;
    state.Id = 7;
    state.StartDateTime = DateTime(2026, 1, 21, 4, 0, 0);
    state.SetValue(5);
    state.HasSeenProgress = true;
    state.PreviousSeenValue = 3;
    const auto text = SaveManager::SerializerSettingsOfRecords().Serialize(state);
    EXPECT_EQ(text.find("\"Id\""), 1u);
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
    state.SetValue(0);
    EXPECT_TRUE(state.HasSeenProgress);
    state.SetValue(1);
    EXPECT_FALSE(state.HasSeenProgress);
}

TEST(MissionModelTest, NullEventStateLoadsAsNoEvent) {
    const auto saved = SaveManager::SerializerSettingsOfRecords().Deserialize<MissionsSaveState>(
        R"({"MissionProgressStates":[],"MissionsCounters":{"DailyClaimedTotal":4},"MissionEventState":null})");
    EXPECT_FALSE(saved.EventState.HasEvent());
    EXPECT_TRUE(saved.EventState.IdToCompletedCount.empty());
    EXPECT_EQ(saved.Counters.DailyClaimedTotal, 4);
}

TEST(MissionModelTest, EventStateRoundTrips) {
    MissionsSaveState state;
    state.EventState.EventId = "winter";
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
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].id, 1);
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
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].id, 4);
}

TEST(MissionModelTest, TableThatIsNotAnArrayFails) {
    EXPECT_ANY_THROW(MissionConfig::ParseTable("{not json"));
    EXPECT_ANY_THROW(MissionConfig::ParseTable(R"({"id":1})"));
}
