/*
 * Checks how the events manager turns yearly recurring configs and the clock into a current and an
 * incoming edition, and which configs it refuses. An edition's id is the config's id plus the year
 * of its first day, as in "winter_2025". Most tests hand configs over with Load and move time by
 * assigning now, which the fixture's clock reads on every call. Two tests put JSON into the remote
 * config and run LoadStep instead, so that parsing is covered too.
 */
#include "framework/saves/SaveManager.h"
#include "tests/game/events/EventsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ZoltoTest {
namespace {

using Quorvanel::Common::SaveManager;

// Adds nothing to the fixture and never goes online by itself; tests that need the gateway's
// address call GoOnline.
class EventsCalendarTest : public EventsFixture {};

// One instant with the ids expected at it; nullopt means that no such edition is reported.
struct CalendarCase {
    DateTime now;
    std::optional<std::string> current;
    std::optional<std::string> incoming;
};

// 20 December plus 20 days ends on 9 January, so on 5 January 2026 the running edition is the one
// that began in 2025. Once it is over, the edition of December 2026 is the incoming one.
TEST_F(EventsCalendarTest, AnEditionCrossingNewYearKeepsTheYearOfItsFirstDay) {
    Load({Event("winter", "20-12", 20)});
    const std::vector<CalendarCase> cases{
        {Utc(2026, 1, 5, 12), "winter_2025", std::nullopt}, // the running edition is never incoming
        {Utc(2026, 1, 9), "winter_2025", std::nullopt},     // the end, exactly
        {Utc(2026, 1, 15), std::nullopt, "winter_2026"},
        {Utc(2026, 12, 19, 23), std::nullopt, "winter_2026"},
        {Utc(2026, 12, 20), "winter_2026", std::nullopt},
        {Utc(2026, 12, 31, 23), "winter_2026", std::nullopt},
    };
    for (const auto& row : cases) {
        now = row.now;
        // The instant is printed with a failure because all rows share these two lines.
        EXPECT_EQ(EventsManager::CurrentEventId(), row.current) << row.now.ToIsoString();
        EXPECT_EQ(EventsManager::IncomingEventId(), row.incoming) << row.now.ToIsoString();
    }
    now = Utc(2026, 1, 15);
    EXPECT_EQ(EventsManager::IncomingEventStartTime(), Utc(2026, 12, 20));
    now = Utc(2026, 1, 5);
    EXPECT_EQ(EventsManager::CurrentEventStartTime(), Utc(2025, 12, 20));
    EXPECT_EQ(EventsManager::CurrentEventEndTime(), Utc(2026, 1, 9));
}

// 1 March plus 10 days gives an end of 11 March at midnight. That instant still belongs to the
// edition; one tick later nothing runs and the incoming edition is already that of 2027.
TEST_F(EventsCalendarTest, BothBoundsAreInclusiveAndTheNextYearFollowsAtOnce) {
    Load({Event("spring", "01-03", 10, 50)});
    now = Utc(2026, 3, 11);
    EXPECT_EQ(EventsManager::CurrentEventId(), "spring_2026");
    EXPECT_EQ(EventsManager::CurrentEventEntryFee(), 50);
    now = Utc(2026, 3, 11).AddTicks(1);
    EXPECT_EQ(EventsManager::CurrentEventId(), std::nullopt);
    EXPECT_EQ(EventsManager::IncomingEventId(), "spring_2027");
    now = Utc(2026, 3, 1);
    EXPECT_EQ(EventsManager::CurrentEventId(), "spring_2026");
}

// On 12 June all three windows are open and "late" wins as the first in the array, although
// "early" began sooner. For the incoming edition the nearest start decides: "early" on 1 June. On
// 7 June "late" and "twin" both start on the 10th, and array order settles the tie.
TEST_F(EventsCalendarTest, OverlapsAndEqualStartsGoToTheFirstInArrayOrder) {
    Load({Event("late", "10-06", 10), Event("early", "05-06", 20), Event("twin", "10-06", 3)});
    now = Utc(2026, 6, 12);
    EXPECT_EQ(EventsManager::CurrentEventId(), "late_2026");
    now = Utc(2026, 6, 1);
    EXPECT_EQ(EventsManager::IncomingEventId(), "early_2026");
    now = Utc(2026, 6, 7);
    EXPECT_EQ(EventsManager::CurrentEventId(), "early_2026");
    EXPECT_EQ(EventsManager::IncomingEventId(), "late_2026");
    EXPECT_EQ(EventsManager::GetIncomingEvent()->IDWithoutYear, "late");
}

TEST_F(EventsCalendarTest, ConfigsWithAnUnusableStartDayAreSkippedWithAWarning) {
    // Five start days are unusable: 29 February is missing in most years, "x" is no number, April
    // has 30 days, "12" has no month and there is no month 13. Only "good" is kept.
    Load({Event("leap", "29-2", 5), Event("words", "x-3", 5), Event("april", "31-4", 5),
          Event("nodash", "12", 5), Event("month", "1-13", 5), Event("good", "02-02", 5)});
    ASSERT_TRUE(EventsManager::Configs().has_value());
    EXPECT_EQ(EventsManager::GetEventIDs(), std::vector<std::string>{"good"});
    const auto warnings = LogLines(Engine::LogLevel::Warning);
    // Counts just the lines with the manager's tag, so a warning from elsewhere cannot upset the
    // total of one per refused config.
    EXPECT_EQ(
        std::count_if(warnings.begin(), warnings.end(),
                      [](const auto& line) { return line.find("[EventsManager]") != std::string::npos; }),
        5);
    now = Utc(2028, 2, 29); // a leap year: still refused, the event recurs every year
    EXPECT_EQ(EventsManager::CurrentEventId(), std::nullopt);
    int day = 0;
    int month = 0;
    EXPECT_TRUE(EventsManager::TryGetStartDayAndMonth("good", day, month));
    EXPECT_EQ(std::pair(day, month), std::pair(2, 2));
    EXPECT_FALSE(EventsManager::TryGetStartDayAndMonth("leap", day, month));
}

TEST_F(EventsCalendarTest, AConfigWhoseEditionLeavesTheCalendarIsRefusedAtLoadAndTheOthersAnswer) {
    GoOnline();
    // Each config but "stages" has one fault. 4,000,000 days is almost 11,000 years, 366 days from
    // 1 January would run into the next edition after a common year, 1e12 does not fit a 32-bit
    // integer, and "long" is no number.
    Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
        {{"apiUrl", gateway.ApiUrl()},
         {"eventsEnabled", "true"},
         {"eventsConfig",
          R"([{"Id":"forever","DayToStart":"01-01","DurationInDays":4000000},)"
          R"({"Id":"year","DayToStart":"01-01","DurationInDays":366},)"
          R"({"Id":"fee","DayToStart":"01-01","DurationInDays":5,"EntryFeeInCoins":1e12},)"
          R"({"Id":"stages","DayToStart":"01-06","DurationInDays":10,"Stages":[{"PointsToReach":-5},)"
          R"({"PointsToReach":100,"RewardId":"100_COIN","NBuyableOccurenceInShop":2,"PriceInEventShop":30}]},)"
          R"({"Id":"text","DayToStart":"01-01","DurationInDays":"long"}])"}}));
    Await(EventsManager::LoadStep());
    ASSERT_TRUE(EventsManager::Configs().has_value());
    EXPECT_EQ(EventsManager::GetEventIDs(), std::vector<std::string>{"stages"});
    // Two stages were sent. The one with a goal of -5 is dropped, while its config and the stage
    // with a goal of 100 stay.
    EXPECT_EQ(EventsManager::Configs()->front().Stages.size(), 1u);
    EXPECT_EQ(EventsManager::CurrentEventId(), "stages_2026");
    EXPECT_NO_THROW((void)EventsManager::IncomingEventId());
    // The message gives the path of the refused value, with [] where the array index would be,
    // followed by the value itself.
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "\"eventsConfig/[]/DurationInDays\", 4000000,"));
}

// Load is not called here, so the queries must answer with nullopt and a warning instead of
// failing.
TEST_F(EventsCalendarTest, WithoutConfigsThereIsNoEventAndAWarning) {
    EXPECT_EQ(EventsManager::CurrentEventId(), std::nullopt);
    EXPECT_EQ(EventsManager::IncomingEventId(), std::nullopt);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Events config is not loaded"));
}

TEST_F(EventsCalendarTest, RemoveYearKeepsBareIds) {
    EXPECT_EQ(EventsManager::RemoveYearOnEventID("winter_2025"), "winter");
    EXPECT_EQ(EventsManager::RemoveYearOnEventID("winter"), "winter");
    // Nothing follows the underscore, so there is no year to cut off and the id stays whole.
    EXPECT_EQ(EventsManager::RemoveYearOnEventID("a_"), "a_");
    EventConfig config;
    Load({Event("winter", "20-12", 20)});
    // The year plays no part in finding the config: "winter_2031" leads to "winter" whatever the
    // clock says. A missing id and an event that is not loaded both give false.
    EXPECT_TRUE(EventsManager::TryGetConfigFromEventID("winter_2031", config));
    EXPECT_EQ(config.Id, "winter");
    EXPECT_FALSE(EventsManager::TryGetConfigFromEventID(std::nullopt, config));
    EXPECT_FALSE(EventsManager::TryGetConfigFromEventID("summer_2025", config));
}

TEST_F(EventsCalendarTest, TheLastRegisteredEventIsReturnedOnlyWhileItsWindowRuns) {
    // This test does not go online, so it sets the mission unlock itself; the fixture's handler
    // reports level 1, which meets the required level.
    Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
        {{"missionsEnabled", "true"}, {"missionsSettings", R"({"unlockedAtPlayerLevel":1})"}}));
    Load({Event("summer", "01-06", 10)});
    EventsManager::SetLastRegisteredCurrentEvent();
    EventConfig saved;
    EXPECT_TRUE(EventsManager::TryGetLastRegisteredCurrentEvent(saved));
    EXPECT_EQ(saved.Id, "summer");
    // The window closed at midnight on 11 June, so the saved record no longer counts.
    now = Utc(2026, 6, 12);
    EXPECT_FALSE(EventsManager::TryGetLastRegisteredCurrentEvent(saved));
    EventsManager::SetLastRegisteredCurrentEvent(); // none runs: an empty record
    // Back inside the summer window, a leftover record would be returned again; false shows that
    // the call made on 12 June replaced it.
    now = Utc(2026, 6, 2);
    EXPECT_FALSE(EventsManager::TryGetLastRegisteredCurrentEvent(saved));
    // Writes a record straight into the save, past the checks made at load. Its start day is
    // unusable, so it must be refused on reading, however long its 400 days are.
    SaveManager::SetObject(EventsManager::LAST_REGISTERED_SAVE_KEY, Event("leap", "29-2", 400));
    EXPECT_FALSE(EventsManager::TryGetLastRegisteredCurrentEvent(saved));
}

TEST_F(EventsCalendarTest, TheRemoteConfigIsReadInAnyLetterCase) {
    GoOnline();
    Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults(
        {{"apiUrl", gateway.ApiUrl()},
         {"eventsEnabled", "true"},
         {"eventsConfig",
          R"([{"id":"summer","daytostart":"01-06","DURATIONINDAYS":10,"entryFeeInCoins":5,)"
          R"("stages":[{"pointsToReach":100,"RewardId":"100_COIN","nBuyableOccurenceInShop":2,"priceInEventShop":30}]}])"}}));
    Await(EventsManager::LoadStep());
    ASSERT_TRUE(EventsManager::Configs().has_value());
    // Stops the test before front() could be called on an empty list; the check on Stages does the
    // same for index 0.
    ASSERT_EQ(EventsManager::Configs()->size(), 1u);
    const auto& config = EventsManager::Configs()->front();
    EXPECT_EQ(config.DurationInDays, 10);
    EXPECT_EQ(config.EntryFeeInCoins, 5);
    ASSERT_EQ(config.Stages.size(), 1u);
    EXPECT_EQ(config.Stages[0].NBuyableOccurenceInShop, 2);
    EXPECT_EQ(EventsManager::CurrentEventId(), "summer_2026");
}

} // namespace
} // namespace ZoltoTest
