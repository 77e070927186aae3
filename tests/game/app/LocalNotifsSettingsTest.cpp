/*
 * Covers how the settings for local notifications are worked out: the times at which slots fall,
 * and the list of configs built from remote rows. The slot cases feed a fixed moment, offsets and
 * daily time spots to a static function and compare the dates. The other tests register fake
 * config classes, parse JSON content into the shared settings instance and look at the resulting
 * list, the log or the enabled state. Classes have to be registered before the parse, which
 * matches them with the rows.
 */
#include "game/app/LocalNotifsSettings.h"

#include "tests/game/app/NotifsTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::DateTime;
using Common::TimeSpan;
using Common::TimeSpot;

// One row of the slot table. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores; expected holds one date for each offset, in the same
// order.
struct SlotCase {
    const char* name;
    std::vector<LocalNotifFromLastActivityScheduledOffset> offsets;
    std::vector<TimeSpot> spots;
    std::vector<DateTime> expected;
};

class SlotTest : public ::testing::TestWithParam<SlotCase> {};

// The count is asserted first, because the loop indexes the expected dates and the offsets by
// slot.
TEST_P(SlotTest, OneSlotPerDefinitionInDefinitionOrder) {
    const DateTime now(2026, 3, 12, 10, 0, 0); // a Thursday
    const auto& param = GetParam();
    const auto slots = LocalNotifsSettings::GetNextScheduledDateTimes(now, param.offsets, param.spots);
    ASSERT_EQ(slots.size(), param.expected.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].DateTime, param.expected[i])
            << "slot " << i << ": " << slots[i].DateTime.ToString();
        EXPECT_EQ(slots[i].NotifType, param.offsets[i].NotifType);
    }
}

// Immediate slots take now plus the offset, without a time spot, and step five minutes on while
// the time is taken: 11:00, 11:05, 11:10. Daily slots move on to the next free spot. From 10:00,
// two hours give 12:00 and so 20:00 today; three hours give 13:00, but today's 20:00 is taken, so
// it becomes tomorrow's. Ten hours land exactly on 20:00, which counts as a match.
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotTest,
    ::testing::Values(SlotCase{"TwoImmediateAtOneHourAreFiveMinutesApart",
                               {{TimeSpan::FromHours(1), "Immediate"}, {TimeSpan::FromHours(1), "Immediate"}},
                               {TimeSpot(20, 0)},
                               {DateTime(2026, 3, 12, 11, 0, 0), DateTime(2026, 3, 12, 11, 5, 0)}},
                      SlotCase{"ThreeImmediateStepOnceMore",
                               {{TimeSpan::FromHours(1), "Immediate"},
                                {TimeSpan::FromHours(1), "Immediate"},
                                {TimeSpan::FromHours(1), "Immediate"}},
                               {TimeSpot(20, 0)},
                               {DateTime(2026, 3, 12, 11, 0, 0), DateTime(2026, 3, 12, 11, 5, 0),
                                DateTime(2026, 3, 12, 11, 10, 0)}},
                      SlotCase{"TwoAndThreeHoursOnOneSpotGiveTodayAndTomorrow",
                               {{TimeSpan::FromHours(2), "Daily"}, {TimeSpan::FromHours(3), "Daily"}},
                               {TimeSpot(20, 0)},
                               {DateTime(2026, 3, 12, 20, 0, 0), DateTime(2026, 3, 13, 20, 0, 0)}},
                      SlotCase{"ASpotEqualToTheOffsetIsTakenAsItIs",
                               {{TimeSpan::FromHours(10), "Daily"}},
                               {TimeSpot(20, 0)},
                               {DateTime(2026, 3, 12, 20, 0, 0)}}),
    [](const auto& info) { return std::string(info.param.name); });

class LocalNotifsSettingsTest : public NotifsTestFixture {};

TEST_F(LocalNotifsSettingsTest, KeepsRegistryOrderAndSkipsClassesWithoutRowOrTranslation) {
    // The registry names Second before First while the content lists them the other way round, so
    // the result shows which order wins. NoRow is left without a row on purpose.
    Register({{"Second", "General"}, {"First", "Mission"}, {"NoRow", "General"}});
    // A class registered without translations
    auto rows = LocalNotifConfigRegistry::Rows();
    // This class does get a remote row below, so the missing translation is the one reason for it
    // to be left out.
    rows.push_back({"UntranslatedNotifConfig",
                    [] { return std::make_unique<FakeNotifConfig>("UntranslatedNotifConfig", "General"); }});
    LocalNotifConfigRegistry::SetRows(rows);
    // Unknown is a row without a registered class and drops out too. Second carries its own
    // values, so the asserts can check that priority, type and rewards are copied from the row.
    nlohmann::json content = {Row("First", 1, "Daily"),
                              Row("Untranslated", 1, "Daily"),
                              Row("Unknown", 1, "Daily"),
                              {{"id", "Second"},
                               {"enabled", true},
                               {"priority", 7},
                               {"notiftype", "Immediate"},
                               {"rewards", {"100_COIN"}}}};
    auto& settings = LocalNotifsSettings::Instance();
    settings.ParseConfigThenRegisterKey({"test", "https://cdn.example/n.json", content.dump()});

    const auto& configs = settings.NotifConfigs();
    // Of the registered classes only Second and First have both a row and a translation. The size
    // is asserted first because the lines below index the list.
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0]->ID(), "Second");
    EXPECT_EQ(configs[0]->Priority, 7);
    EXPECT_EQ(configs[0]->NotifType, "Immediate");
    EXPECT_EQ(configs[0]->Rewards, std::vector<std::string>{"100_COIN"});
    EXPECT_EQ(configs[1]->ID(), "First");
    EXPECT_TRUE(Logged(Engine::LogLevel::Error,
                       "Failed to find corresponding notif remote config to NoRow, skipping it"));
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error, "Missing localization for following notification(s): Untranslated"));
}

TEST_F(LocalNotifsSettingsTest, AnEmptyArrayRaisesAndKeepsTheList) {
    Register({{"First", "Mission"}});
    auto& settings = LocalNotifsSettings::Instance();
    // A valid parse comes first, so there is a list that the failing ones could damage.
    settings.ParseConfigThenRegisterKey(
        {"test", "https://cdn.example/n.json", nlohmann::json{Row("First", 1, "Daily")}.dump()});
    // A parse that raises must not have cleared or replaced the list; First is still there after
    // both failures.
    EXPECT_THROW(settings.ParseConfigThenRegisterKey({"test", "https://cdn.example/m.json", "[]"}),
                 Engine::Exception);
    EXPECT_THROW(settings.ParseConfigThenRegisterKey({"test", "https://cdn.example/m.json", ""}),
                 Engine::Exception);
    EXPECT_EQ(settings.NotifConfigs().size(), 1u);
}

TEST_F(LocalNotifsSettingsTest, NoTimeSpotsMeansDisabled) {
    Register({{"First", "Mission"}});
    // The remote values are changed before Start. With an empty list of spots the feature counts
    // as disabled even though a valid row exists.
    remote["localNotifTimeSpots"] = "[]";
    Start(nlohmann::json{Row("First", 1, "Daily")});
    EXPECT_FALSE(LocalNotifsSettings::Instance().Enabled());
    remote["localNotifTimeSpots"] = R"(["20:00:00"])";
    // Changing the map alone does not reach the running remote config, so the new values are
    // handed over again and the content is parsed once more before the state is checked.
    RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(remote));
    LocalNotifsSettings::Instance().ParseConfigThenRegisterKey(
        {"test", "https://cdn.example/n2.json", nlohmann::json{Row("First", 1, "Daily")}.dump()});
    EXPECT_TRUE(LocalNotifsSettings::Instance().Enabled());
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
