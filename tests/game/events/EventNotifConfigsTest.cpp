/*
 * Checks when the three event notifications are offered for a given delivery time, and that the
 * shipped config and translations produce them. A test sets the server's answer and, where needed,
 * the progression the player last saw, then asks a notification config whether it is valid for a
 * slot. Both inputs live outside the config objects, so a fresh config object sees the same state
 * as an earlier one. What the new-event notification remembers is also saved, but not before
 * OnScheduled is called.
 */
#include "framework/localization/LocalizationConfigManager.h"
#include "framework/saves/SaveManager.h"
#include "game/app/LocalNotifConfigRegistry.h"
#include "game/app/LocalNotifsSettings.h"
#include "game/events/EventNearToCompleteStageNotifConfig.h"
#include "game/events/EventNewIsAvailableNotifConfig.h"
#include "game/events/EventStageCompletedAndNotSeeNotifConfig.h"
#include "platform/Folders.h"
#include "tests/game/events/EventsFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace ZoltoTest {
namespace {

using namespace Quorvanel::Zolto;
using Quorvanel::Common::TimeSpan;

// A "summer" edition of 2026 running on 1 June and a "winter" one from 20 December, online.
class EventNotifConfigsTest : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        GoOnline();
        Load({Event("summer", "01-06", 10), Event("winter", "20-12", 20)});
    }

    // The server's answer for the running edition, fetched as the game does.
    void Server(std::optional<nlohmann::json> edition) {
        // Setting the answer on the gateway is not enough: the configs read what EventsManager
        // last fetched, so the refresh must finish before anything is checked. An empty answer
        // means that no edition runs.
        gateway.SetCurrentEvent(std::move(edition));
        Await(EventsManager::RefreshLastEventInfos());
    }
    static void Seen(int stageIndex, int totalScore) {
        // Fixed to the summer edition's id, so the saved progression matches the edition used by
        // the server answers here.
        EventsManager::SetPreviousSeenProgression(
            EventPreviousSeenProgressionSave{"summer_2026", stageIndex, totalScore});
    }

    template <class Config>
    bool Offers(Config& config, DateTime slot) {
        Platform::LocalNotification notification;
        const bool offered = config.TryGetNotificationIfValid(slot, notification);
        // Checked on each call: a notification that is offered must have its data filled, and one
        // that is refused must leave it empty.
        EXPECT_EQ(offered, !notification.data.empty());
        return offered;
    }
    template <class Config>
    bool Offers(DateTime slot = Utc(2026, 6, 2, 20)) {
        Config config;
        return Offers(config, slot);
    }
};

TEST_F(EventNotifConfigsTest, NearToCompleteNeedsMoreThanNinetyPercentOfTheStageBeingFilled) {
    struct Case {
        int total;
        bool joined;
        bool offered;
    };
    // The stage needs 100, so 91 is above ninety percent, while 90 is exactly on the limit and
    // must be refused. The third case repeats 91 without having joined, which alone is enough to
    // refuse it.
    for (const Case c : {Case{91, true, true}, Case{90, true, false}, Case{91, false, false}}) {
        Server(Edition("summer_2026", {Stage(100, "100_COIN", c.total), Stage(200, "ruby_DICE_SKIN", 0)},
                       c.joined));
        EXPECT_EQ(Offers<EventNearToCompleteStageNotifConfig>(), c.offered) << c.total << " " << c.joined;
    }
    Server(std::nullopt);
    EXPECT_FALSE(Offers<EventNearToCompleteStageNotifConfig>());
}

TEST_F(EventNotifConfigsTest, WithEveryStageCompletedOnlyTheSavedProgressionCountsAndOnlyInsideTheStages) {
    // Both stages are full, 100 of 100 and 250 of 200, so the server names no stage that is still
    // being filled.
    Server(Edition("summer_2026", {Stage(100, "100_COIN", 100), Stage(200, "ruby_DICE_SKIN", 250)}, true));
    EXPECT_FALSE(Offers<EventNearToCompleteStageNotifConfig>());
    // Index 1 is the second stage, which needs 200: 190 is 95 percent and is offered, 150 further
    // down is 75 percent and is not.
    Seen(1, 190);
    EXPECT_TRUE(Offers<EventNearToCompleteStageNotifConfig>());
    Seen(1, 150);
    EXPECT_FALSE(Offers<EventNearToCompleteStageNotifConfig>());
    // With two stages the valid indexes are 0 and 1. The score of 190 would pass for stage 1, so a
    // refusal here comes from the index.
    for (const int outside : {2, 7, -1}) { // saved during an edition with more stages, or broken
        Seen(outside, 190);
        EXPECT_FALSE(Offers<EventNearToCompleteStageNotifConfig>()) << outside;
    }
}

TEST_F(EventNotifConfigsTest, StageCompletedAndNotSeenComparesTheServersStageWithTheSavedOne) {
    // The first stage is over its goal with 120 of 100, so the server's current stage is index 1.
    // A saved index of 0 is behind it and gives a notification; a saved 1 has caught up and does
    // not.
    Server(Edition("summer_2026", {Stage(100, "100_COIN", 120), Stage(200, "ruby_DICE_SKIN", 10)}, true));
    EXPECT_FALSE(Offers<EventStageCompletedAndNotSeeNotifConfig>()); // never seen
    Seen(0, 80);
    EXPECT_TRUE(Offers<EventStageCompletedAndNotSeeNotifConfig>());
    Seen(1, 10);
    EXPECT_FALSE(Offers<EventStageCompletedAndNotSeeNotifConfig>());
    // Goes back to a saved stage that was offered before; the edition now being one not joined is
    // among the reasons to refuse.
    Seen(0, 80);
    Server(Edition("summer_2026", {Stage(100, "100_COIN", 120)}, false));
    EXPECT_FALSE(Offers<EventStageCompletedAndNotSeeNotifConfig>());
}

TEST_F(EventNotifConfigsTest, ARunningEditionNotJoinedIsAnnouncedOnceItsNotificationIsScheduled) {
    Server(Edition("summer_2026", {Stage(100, "100_COIN", 0)}, false));
    EventNewIsAvailableNotifConfig config;
    const DateTime slot = Utc(2026, 6, 2, 20);
    EXPECT_TRUE(Offers(config, slot));
    EXPECT_TRUE(Offers(config, slot)); // only considered: nothing remembered yet
    // Two offers have been made by now, so an empty value shows that asking alone saves nothing.
    EXPECT_EQ(EventNewIsAvailableNotifConfig::EventIDOnLastSchedule(), std::nullopt);
    config.OnScheduled(slot);
    EXPECT_EQ(EventNewIsAvailableNotifConfig::EventIDOnLastSchedule(), "summer_2026");
    EXPECT_FALSE(Offers(config, slot));
    // The preceding refusal left nothing to record, so this call must keep the saved id and not
    // overwrite it with an empty one.
    config.OnScheduled(slot); // a pass that offered nothing writes nothing
    EXPECT_EQ(Quorvanel::Common::SaveManager::GetString(
                  EventNewIsAvailableNotifConfig::EVENT_ID_ON_LAST_SCHEDULE_SAVE_KEY),
              "summer_2026");
    Server(Edition("summer_2026", {Stage(100, "100_COIN", 0)}, true));
    // The saved id is replaced by another edition's, so the refusal that follows cannot come from
    // the summer one having been announced already.
    EventNewIsAvailableNotifConfig::SetEventIDOnLastSchedule("older_2025");
    EXPECT_FALSE(Offers(config, slot)); // joined, and no incoming edition starts within the slot's window
}

TEST_F(EventNotifConfigsTest, TheNextEditionIsAnnouncedForSlotsInItsFirstTenDays) {
    now = Utc(2026, 12, 17); // winter starts in 3 days
    Server(std::nullopt);
    struct Case {
        TimeSpan ahead;
        bool offered;
    };
    // Counted from 17 December: 2 days is the day before the start, 3 days and 1 hour is just
    // after it, and 12 days is 29 December, nine days in. At 13 days the edition is exactly ten
    // days old, which is already too late.
    for (const Case c :
         {Case{TimeSpan::FromDays(2), false}, Case{TimeSpan::FromDays(3) + TimeSpan::FromHours(1), true},
          Case{TimeSpan::FromDays(12), true}, Case{TimeSpan::FromDays(13), false},
          Case{TimeSpan::FromDays(14), false}}) {
        EXPECT_EQ(Offers<EventNewIsAvailableNotifConfig>(now + c.ahead), c.offered) << c.ahead.TotalDays();
    }
    EventNewIsAvailableNotifConfig config;
    ASSERT_TRUE(Offers(config, now + TimeSpan::FromDays(4)));
    config.OnScheduled(now + TimeSpan::FromDays(4));
    // Asked through a new config object, so the refusal must come from the saved id and not from a
    // field of the object that was scheduled.
    EXPECT_FALSE(Offers<EventNewIsAvailableNotifConfig>(now + TimeSpan::FromDays(4)));
}

TEST_F(EventNotifConfigsTest, EventsOffOrLockedOfferNothing) {
    Server(Edition("summer_2026", {Stage(100, "100_COIN", 95)}, false));
    Seen(1, 0);
    // The edition is running and not joined, which would otherwise be announced; switching events
    // off has to silence all three.
    Await(Quorvanel::Common::RemoteConfigManager::RemoteConfig().SetDefaults({{"eventsEnabled", "false"}}));
    EXPECT_FALSE(Offers<EventNearToCompleteStageNotifConfig>());
    EXPECT_FALSE(Offers<EventNewIsAvailableNotifConfig>());
    EXPECT_FALSE(Offers<EventStageCompletedAndNotSeeNotifConfig>());
}

// The shipped notifications config and translations, read as the game reads them.
Quorvanel::Common::ConfigWithDownloadableContent BuiltInConfig(const char* fileName) {
    // The content entry is itself a string and is passed on unparsed. A missing file or entry
    // makes the JSON library throw, which fails the test.
    std::ifstream file(Platform::Folders::StreamingAssets() / fileName);
    const auto json = nlohmann::json::parse(file);
    return {json.at("name").get<std::string>(), json.at("url").get<std::string>(),
            json.at("content").get<std::string>()};
}

TEST_F(EventNotifConfigsTest, TheShippedConfigEnablesTheThreeEventNotificationsWithTheirTexts) {
    Quorvanel::Common::LocalizationConfigManager::Instance().ParseConfigThenRegisterKey(
        BuiltInConfig("localizationConfig.json"));
    // The rows tie the class names to types and are set before the settings are parsed, so that
    // the entries of the config can be turned into objects.
    LocalNotifConfigRegistry::SetRows(
        {LocalNotifConfigRegistry::RowOf<EventNearToCompleteStageNotifConfig>(
             "EventNearToCompleteStageNotifConfig"),
         LocalNotifConfigRegistry::RowOf<EventNewIsAvailableNotifConfig>("EventNewIsAvailableNotifConfig"),
         LocalNotifConfigRegistry::RowOf<EventStageCompletedAndNotSeeNotifConfig>(
             "EventStageCompletedAndNotSeeNotifConfig")});
    auto& settings = LocalNotifsSettings::Instance();
    settings.ParseConfigThenRegisterKey(BuiltInConfig("localNotifsConfig.json"));

    // Joined, the stage at 95 of 100, seen last at the stage before: each of the three has its say.
    Server(Edition("summer_2026", {Stage(50, "100_COIN", 50), Stage(100, "100_COIN", 95)}, true));
    // Stage index 0 was seen last and the server is at index 1 with 95 of 100: both the nearly
    // complete and the completed-but-unseen conditions hold, while having joined rules out the
    // new-event one.
    Seen(0, 50);
    std::vector<std::string> offered;
    for (const auto& config : settings.NotifConfigs()) {
        EXPECT_TRUE(config->Enabled) << config->ID();
        EXPECT_EQ(config->Redirection->page, 3) << config->ID();
        Platform::LocalNotification notification;
        if (!config->TryGetNotificationIfValid(Utc(2026, 6, 2, 20), notification))
            continue;
        offered.push_back(config->ID());
        // A title equal to its key would mean that no translation was found.
        EXPECT_NE(notification.title, "Notif/" + config->ID() + "/Title");
        EXPECT_FALSE(notification.text.empty());
    }
    EXPECT_EQ(offered,
              (std::vector<std::string>{"EventNearToCompleteStage", "EventStageCompletedAndNotSee"}));

    Server(Edition("summer_2026", {Stage(100, "100_COIN", 0)}, false));
    Platform::LocalNotification notification;
    // The size is asserted before the second entry is used. That entry is the new-event
    // notification, which was skipped above and is due now that the edition is not joined.
    ASSERT_EQ(settings.NotifConfigs().size(), 3u);
    ASSERT_TRUE(settings.NotifConfigs()[1]->TryGetNotificationIfValid(Utc(2026, 6, 2, 20), notification));
    EXPECT_EQ(notification.title, "A new event has begun!");
}

} // namespace
} // namespace ZoltoTest
