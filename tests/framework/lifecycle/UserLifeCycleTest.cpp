/*
 * Checks how a life cycle compares with a target, how targets add up, how an absent count table is
 * read, and the exact JSON of both types. The life cycles mostly come from CycleWithEnded, which
 * fills all four tables so that a test can change or remove just the one it is about. Under >= the
 * fields of a target act as minimums, under <= as maximums.
 */
#include "framework/lifecycle/UserLifeCycle.h"

#include "framework/lifecycle/UserLifeCycleTarget.h"
#include "framework/serialization/SerializerSettings.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

using namespace Quorvanel::Common;
using Engine::LogLevel;

namespace {

// The other three tables are set to empty instead of being left to the defaults, because an empty
// table and an absent one differ: reading an absent one logs a warning, and it is written as null.
UserLifeCycle CycleWithEnded(GameTypeCounts ended) {
    UserLifeCycle cycle;
    cycle.appLaunchCount = 4;
    cycle.playedDayCount = 2;
    cycle.gameTypesToEndedGameCounts = std::move(ended);
    cycle.gameTypesToStartedGameCounts = GameTypeCounts{};
    cycle.gameTypesToEndedGameInSessionCounts = GameTypeCounts{};
    cycle.gameTypesToStartedGameInSessionCounts = GameTypeCounts{};
    return cycle;
}

class UserLifeCycleTest : public Engine::Testing::EngineTest {};

TEST_F(UserLifeCycleTest, EmptyTargetIsReachedByEveryLifeCycle) {
    const UserLifeCycleTarget target;
    // A target with nothing set asks for nothing, so even a life cycle without any play meets it.
    EXPECT_TRUE(UserLifeCycle() >= target);
    EXPECT_TRUE(CycleWithEnded({{"Normal", 3}}) >= target);
}

TEST_F(UserLifeCycleTest, GlobalCountsSumEveryGameType) {
    UserLifeCycleTarget target;
    // The sum decides, not a single type: 3 + 2 = 5 reaches the target, 3 + 1 = 4 does not.
    target.globalEndedGameCount = 5;
    EXPECT_TRUE(CycleWithEnded({{"Normal", 3}, {"Solo", 2}}) >= target);
    EXPECT_FALSE(CycleWithEnded({{"Normal", 3}, {"Solo", 1}}) >= target);
}

TEST_F(UserLifeCycleTest, TargetNamingAMissingGameTypeIsNotReached) {
    UserLifeCycleTarget target;
    // A type that the life cycle lacks counts as 0, so the 70 games of other types do not help.
    target.gameTypesToEndedGameCounts = GameTypeCounts{{"Tournament", 1}};
    EXPECT_FALSE(CycleWithEnded({{"Normal", 50}, {"Solo", 20}}) >= target);
    EXPECT_TRUE(CycleWithEnded({{"Tournament", 1}}) >= target);
}

TEST_F(UserLifeCycleTest, SummedTargetsMergeTablesAndLeaveTheOperands) {
    UserLifeCycleTarget a;
    a.appLaunchCount = 1;
    a.gameTypesToEndedGameCounts = GameTypeCounts{{"Normal", 2}};
    UserLifeCycleTarget b;
    b.appLaunchCount = 2;
    b.gameTypesToEndedGameCounts = GameTypeCounts{{"Normal", 3}, {"Solo", 1}};
    // Types are matched by name: Normal gives 2 + 3 = 5, while Solo is only in b and comes over as
    // 1.
    const UserLifeCycleTarget sum = a + b;
    EXPECT_EQ(sum.appLaunchCount, 3);
    EXPECT_EQ(sum.gameTypesToEndedGameCounts, (GameTypeCounts{{"Normal", 5}, {"Solo", 1}}));
    // Neither operand has this table, yet the sum holds an empty one, not an absent one.
    EXPECT_EQ(sum.gameTypesToStartedGameCounts, GameTypeCounts{});
    EXPECT_EQ(a.gameTypesToEndedGameCounts, (GameTypeCounts{{"Normal", 2}}));
    EXPECT_EQ(b.gameTypesToEndedGameCounts->size(), 2u);
}

TEST_F(UserLifeCycleTest, AbsentTableCountsAsZeroWithAWarning) {
    UserLifeCycle cycle = CycleWithEnded({{"Normal", 2}});
    cycle.gameTypesToEndedGameInSessionCounts.reset();
    EXPECT_EQ(cycle.GetEndedGameCount("Normal"), 2);
    // A table that is present gives no warning, so the two counted at the end both come from the
    // absent one. The second read warns again; the warning is not limited to the first time.
    EXPECT_EQ(CountLogged(LogLevel::Warning), 0u);
    EXPECT_EQ(cycle.GetEndedGameCountInSession("Normal"), 0);
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "gameTypesToEndedGameInSessionCounts is undefined, returning 0. Action: "
                       "ensure you initialize that field"));
    EXPECT_EQ(cycle.GlobalEndedGameCountInSession(), 0);
    EXPECT_EQ(CountLogged(LogLevel::Warning), 2u);
}

TEST_F(UserLifeCycleTest, TargetMadeFromALifeCycleIsBothAtMostAndAtLeastIt) {
    UserLifeCycle cycle = CycleWithEnded({{"Normal", 3}, {"Solo", 2}});
    (*cycle.gameTypesToStartedGameCounts)["Normal"] = 4;
    const UserLifeCycleTarget target(cycle);
    // The global fields are worked out from the tables: 3 + 2 = 5 ended and 4 started.
    EXPECT_EQ(target.globalEndedGameCount, 5);
    EXPECT_EQ(target.globalStartedGameCount, 4);
    EXPECT_TRUE(cycle >= target);
    EXPECT_TRUE(cycle <= target);
    // One launch more puts the life cycle above the target, so it still reaches it but is no
    // longer within it.
    cycle.appLaunchCount += 1;
    EXPECT_TRUE(cycle >= target);
    EXPECT_FALSE(cycle <= target);
}

TEST_F(UserLifeCycleTest, JsonFormsKeepTheirMemberOrder) {
    // Solo is put in before Normal to show that the tables keep insertion order in the JSON and
    // are not sorted by name.
    UserLifeCycle cycle = CycleWithEnded({{"Solo", 1}, {"Normal", 2}});
    // Makes the difference visible in the text: this table is written as null, the empty ones as
    // {}.
    cycle.gameTypesToStartedGameInSessionCounts.reset();
    cycle.firstPlayedDateTime = DateTime(2024, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc);
    cycle.lastPlayedDateTime = DateTime(2024, 3, 2, 11, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(
        cycle.ToString(),
        R"({"appLaunchCount":4,"playedDayCount":2,"firstPlayedDateTime":"2024-03-01T10:00:00Z",)"
        R"("lastPlayedDateTime":"2024-03-02T11:00:00Z","gameTypesToEndedGameCounts":{"Solo":1,"Normal":2},)"
        R"("gameTypesToStartedGameCounts":{},"gameTypesToEndedGameInSessionCounts":{},)"
        R"("gameTypesToStartedGameInSessionCounts":null})");
    const auto restored = SerializerSettings::Standard().Deserialize<UserLifeCycle>(cycle.ToString());
    EXPECT_EQ(restored, cycle);
    // The kind is checked on its own: the trailing Z in the text has to bring back a UTC time.
    EXPECT_EQ(restored.lastPlayedDateTime.Kind(), DateTimeKind::Utc);

    // Members that the text leaves out keep their defaults, and null reads as an absent table.
    // Writing the target again gives all members, in their fixed order, with absent tables as
    // null.
    const auto target = SerializerSettings::Standard().Deserialize<UserLifeCycleTarget>(
        R"({"playedDayCount":3,"gameTypesToEndedGameCounts":{"Normal":2},"gameTypesToStartedGameCounts":null})");
    EXPECT_EQ(target.playedDayCount, 3);
    EXPECT_EQ(target.appLaunchCount, 0);
    EXPECT_FALSE(target.gameTypesToStartedGameCounts.has_value());
    EXPECT_EQ(
        target.ToString(),
        R"({"appLaunchCount":0,"playedDayCount":3,"globalStartedGameCount":0,"globalStartedGameCountInSession":0,)"
        R"("globalEndedGameCount":0,"globalEndedGameCountInSession":0,"gameTypesToStartedGameCounts":null,)"
        R"("gameTypesToStartedGameInSessionCounts":null,"gameTypesToEndedGameCounts":{"Normal":2},)"
        R"("gameTypesToEndedGameInSessionCounts":null})");
}

} // namespace
