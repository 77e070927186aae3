/*
 * Follows notifications through the manager's cycle: scheduling at a pause, counting what came due
 * when the app is entered again, and honouring the one the player opened. Tests register fake
 * configs, start the manager with remote rows, move the fixture's clock and read the service's
 * schedule. Entering the app cancels what was scheduled, so each later pause builds a new schedule
 * from the saved states. Opened data goes through the launch data of the desktop service, is
 * picked up on entering and can then be taken once.
 */
#include "game/app/NotifsManager.h"

#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"
#include "framework/saves/SaveManager.h"
#include "game/app/LocalNotifsSettings.h"
#include "tests/game/app/NotifsTestFixture.h"

#include <gtest/gtest.h>

namespace Quorvanel::Zolto::Testing {
namespace {

using Common::DateTime;

class NotifsManagerTest : public NotifsTestFixture {
protected:
    // Only "Daily" slots: two of them, today and tomorrow at 20:00.
    void TwoDailySlots() {
        // This changes the map of remote values, so it has to be called before Start. From 10:00
        // both offsets lead to the 20:00 spot, and the second slot moves on to the next day.
        remote["localNotifFromLastActivityScheduledOffsets"] =
            R"([{"Offset":"02:00:00","NotifType":"Daily"},{"Offset":"03:00:00","NotifType":"Daily"}])";
    }
};

TEST_F(NotifsManagerTest, ADisabledChannelIsNeverChosenTheOthersOfTheSlotTypeStillAre) {
    TwoDailySlots();
    Register({{"LeagueFirst", "League"}, {"MissionLater", "Mission"}});
    Platform::NotificationChannel league;
    league.id = "League";
    service->RegisterChannel(league);
    // The channel exists and is switched off before the manager starts, as it would be for a
    // player who changed the system settings earlier.
    service->SetChannelEnabled("League", false); // switched off by the user in the system settings
    // LeagueFirst has the lower number and would be chosen first if its channel were on.
    NotifsManager* manager =
        Start(nlohmann::json{Row("LeagueFirst", 0, "Daily"), Row("MissionLater", 5, "Daily")});

    manager->ScheduleNotifications();

    // There are two slots but one usable config, and it is scheduled once; the second slot stays
    // empty.
    EXPECT_EQ(ScheduledIDs(), std::vector<std::string>{"MissionLater"});
    EXPECT_EQ(service->Scheduled().front().fireTime, (Platform::LocalDateTime{2026, 3, 12, 20, 0, 0}));
    EXPECT_EQ(service->Scheduled().front().channel, "Mission");
}

// The system's notification lays right-to-left text out itself: it gets the words as written.
TEST_F(NotifsManagerTest, ANotificationInARightToLeftLanguageKeepsItsWrittenOrder) {
    auto source = std::make_shared<Platform::LanguageSource>();
    // The config named HebrewNotifConfig finds its texts under the Notif/Hebrew keys, so these
    // names have to match.
    source->ImportCsv("Key,Hebrew [he]\nNotif/Hebrew/Title,שלום עולם\nNotif/Hebrew/Body,נשארו 3 ימים\n");
    Platform::LocalizationService::Instance().AddSource(source);
    Platform::LocalizationService::Instance().SetCurrentLanguageCode("he");
    FakeNotifConfig config("HebrewNotifConfig", "General");
    Platform::LocalNotification notification;
    ASSERT_TRUE(config.TryGetNotificationIfValid(Now(), notification));
    EXPECT_EQ(notification.title, "שלום עולם");
    EXPECT_EQ(notification.text, "נשארו 3 ימים");
}

TEST_F(NotifsManagerTest, EqualKeysKeepTheRegistryOrderAndAnInvalidOneGivesWayToTheNext) {
    TwoDailySlots();
    // The registry order differs from the order of the rows below, and the equal number 3 leaves
    // the registry order to decide.
    Register({{"Early", "General"}, {"Late", "Mission"}, {"Third", "Event"}});
    NotifsManager* manager =
        Start(nlohmann::json{Row("Late", 3, "Daily"), Row("Early", 3, "Daily"), Row("Third", 3, "Daily")});

    // Marked invalid after the start, so the rule is seen to be checked when scheduling and not
    // when loading.
    FakeNotifConfig::Invalid() = {"Early"};
    manager->ScheduleNotifications();

    // First slot: Early is tried first (registry order), fails its rule, Late is taken; second slot: Early
    // again, then Third.
    EXPECT_EQ(FakeNotifConfig::Tried(), (std::vector<std::string>{"Early", "Late", "Early", "Third"}));
    EXPECT_EQ(ScheduledIDs(), (std::vector<std::string>{"Late", "Third"}));
    // Only the configs whose notification went into the schedule hear of it.
    EXPECT_EQ(FakeNotifConfig::Scheduled(), (std::vector<std::string>{"Late", "Third"}));
}

TEST_F(NotifsManagerTest, ANotificationThatCameDueIsCountedAndSkippedAtTheNextPause) {
    TwoDailySlots();
    Register({{"Favourite", "General"}, {"Other", "Mission"}, {"Once", "Event"}});
    // The last argument makes Once a notification that is not repeated after it has been
    // displayed; its number 9 puts it behind the other two.
    NotifsManager* manager = Start(nlohmann::json{Row("Favourite", 0, "Daily"), Row("Other", 5, "Daily"),
                                                  Row("Once", 9, "Daily", std::nullopt, true)});
    manager->ScheduleNotifications();
    ASSERT_EQ(ScheduledIDs(), (std::vector<std::string>{"Favourite", "Other"}));

    now = DateTime(2026, 3, 12, 21, 0, 0); // the first came due, the second not yet
    // Entering does three things checked here: it counts the notification that came due, clears
    // its planned time and cancels whatever is still scheduled.
    manager->OnAppEnter();
    EXPECT_EQ(manager->States().at("Favourite").DisplayedCount, 1);
    EXPECT_EQ(manager->States().at("Other").DisplayedCount, 0);
    EXPECT_FALSE(manager->States().at("Favourite").ScheduledDateTimeOnLastActivity.has_value());
    EXPECT_TRUE(service->Scheduled().empty());

    // Favourite was just displayed and is passed over, so Other and Once fill the slots. From
    // 21:00 on the 12th, two hours give 23:00 and the 20:00 spot on the 13th; three hours give
    // midnight and, with the 13th taken, the 14th. Both are past by the 15th.
    manager->ScheduleNotifications();
    EXPECT_EQ(ScheduledIDs(), (std::vector<std::string>{"Other", "Once"}));

    now = DateTime(2026, 3, 15, 21, 0, 0); // both came due: Once is displayed, never again
    manager->OnAppEnter();
    manager->OnAppEnter(); // nothing came due since: the due ones are scheduled again
    manager->ScheduleNotifications();
    // The second entry found nothing newly due, which ends the pass-over for Favourite and Other.
    // Once stays out for good because it has been displayed.
    EXPECT_EQ(ScheduledIDs(), (std::vector<std::string>{"Favourite", "Other"}));
}

TEST_F(NotifsManagerTest, DamagedStatesAreLoggedOnlyByTheirStart) {
    TwoDailySlots();
    Register({{"Favourite", "General"}});
    // A broken state of about a million characters is saved before the start that reads it. The
    // manager has to come up all the same and may log no more than the beginning of it.
    Common::SaveManager::SetString(NotifsManager::NOTIF_STATES_SAVE_KEY,
                                   "{\"damaged\":" + std::string(1'000'000, '['));
    NotifsManager* manager = Start(nlohmann::json{Row("Favourite", 0, "Daily")});
    manager->OnAppEnter();
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "States: "));
    // Every logged line is checked, since the damaged text could also turn up in an error message
    // and not just in the line with the states.
    for (const auto& line : LoggedLines())
        EXPECT_LT(line.text.size(), 4096U) << line.text.substr(0, 200);
}

TEST_F(NotifsManagerTest, NothingIsScheduledWithoutThePermission) {
    Register({{"Favourite", "General"}});
    NotifsManager* manager = Start(nlohmann::json{Row("Favourite", 0, "Daily")});
    // Denied after a normal start, so the permission has to be asked for again at the moment of
    // scheduling.
    service->SetPermission(Platform::NotificationPermission::Denied);
    manager->ScheduleNotifications();
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "Has no authorization, cannot schedule notifications"));
    EXPECT_TRUE(service->Scheduled().empty());
}

// Adds the steps shared by the tests on opened notifications: start with one rewarded config,
// schedule it, and use the exact data string it was scheduled with.
class OpenedNotificationTest : public NotifsManagerTest {
protected:
    // Schedules the rewarded notification and answers the data it was scheduled with.
    std::string ScheduleRewarded(NotifsManager* manager) {
        manager->ScheduleNotifications();
        const auto scheduled = service->Scheduled();
        EXPECT_EQ(scheduled.size(), 1u);
        // A failed EXPECT does not stop the test, so an empty schedule gives an empty string
        // instead of reading the front of an empty list.
        return scheduled.empty() ? std::string() : scheduled.front().notification.data;
    }

    // One Immediate row with a reward gives exactly one scheduled notification, as
    // ScheduleRewarded expects.
    NotifsManager* StartRewarded() {
        Register({{"Gift", "General"}});
        return Start(nlohmann::json{Row("Gift", 0, "Immediate", std::vector<std::string>{"100_COIN"})});
    }
};

TEST_F(OpenedNotificationTest, TheScheduledDataIsHonouredOnceAndCountedAsOpened) {
    NotifsManager* manager = StartRewarded();
    const std::string data = ScheduleRewarded(manager);
    // The whole string is compared because later taps are recognised by this data, so the order of
    // the keys and the null redirection matter.
    EXPECT_EQ(data, R"({"ID":"Gift","Redirection":null,"Rewards":["100_COIN"]})");

    // Puts the data in place as if the app had been launched from the notification; OnAppEnter
    // then picks it up.
    Platform::DesktopLocalNotificationService::SetLaunchNotificationData(data);
    manager->OnAppEnter();

    NotifData honoured;
    ASSERT_TRUE(manager->TryTakeOpenedNotifToHonour(honoured));
    EXPECT_EQ(honoured.Rewards, std::vector<std::string>{"100_COIN"});
    // Taking the notification uses it up, so the reward cannot be given twice for one tap.
    EXPECT_FALSE(manager->TryTakeOpenedNotifToHonour(honoured));
    EXPECT_EQ(manager->States().at("Gift").OpenedCount, 1);

    // The same data again later: everything scheduled with it was cancelled at the return.
    Platform::DesktopLocalNotificationService::SetLaunchNotificationData(data);
    manager->OnAppEnter();
    EXPECT_FALSE(manager->TryTakeOpenedNotifToHonour(honoured));
}

TEST_F(OpenedNotificationTest, TheOpenedNotificationsRedirectionIsHandedOnOnce) {
    Register({{"Gift", "General"}});
    auto row = Row("Gift", 0, "Immediate");
    // The row carries its own redirection, which has to travel into the scheduled data and back
    // out of it after the tap.
    row["Redirection"] = {{"screen", "Screen_HomeScreen"}, {"page", 2}, {"element", nullptr}};
    NotifsManager* manager = Start(nlohmann::json{row});
    Platform::DesktopLocalNotificationService::SetLaunchNotificationData(ScheduleRewarded(manager));
    manager->OnAppEnter();
    std::vector<RedirectionConfig> redirected;
    // Collects the targets instead of changing screens, so the number of redirections can be
    // counted.
    const auto redirect = [&redirected](RedirectionConfig target) {
        redirected.push_back(std::move(target));
    };
    RunToCompletion(NotifsManager::HonourOpenedNotification(redirect));
    // The second call finds nothing left to honour, which keeps the number of redirections at one.
    RunToCompletion(NotifsManager::HonourOpenedNotification(redirect));
    ASSERT_EQ(redirected.size(), 1u);
    EXPECT_EQ(redirected.front().screen, "Screen_HomeScreen");
    EXPECT_EQ(redirected.front().page, 2);
}

TEST_F(OpenedNotificationTest, ForgedDataIsReadButNeverHonoured) {
    NotifsManager* manager = StartRewarded();
    ScheduleRewarded(manager);
    // The ID is a scheduled one but the reward differs, so matching by ID alone would let it
    // through. The data is still kept as the last opened notification, while the opened count
    // stays at 0.
    Platform::DesktopLocalNotificationService::SetLaunchNotificationData(
        R"({"ID":"Gift","Redirection":null,"Rewards":["100000_COIN"]})");
    manager->OnAppEnter();

    NotifData honoured;
    EXPECT_FALSE(manager->TryTakeOpenedNotifToHonour(honoured));
    ASSERT_TRUE(manager->LastOpenedNotifData().has_value());
    EXPECT_EQ(manager->LastOpenedNotifData()->ID, "Gift");
    EXPECT_EQ(manager->States().at("Gift").OpenedCount, 0);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "is not one the game scheduled"));
}

TEST_F(OpenedNotificationTest, DataThatIsNoNotificationIsLoggedAndChangesNothing) {
    NotifsManager* manager = StartRewarded();
    // Data that is not valid JSON is logged as an exception inside the manager; OnAppEnter itself
    // must not throw and no last opened notification is left behind.
    Platform::DesktopLocalNotificationService::SetLaunchNotificationData("[1,2");
    manager->OnAppEnter();
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Exception, "Failed to get NotifData from openedNotification. Data: [1,2"));
    EXPECT_FALSE(manager->LastOpenedNotifData().has_value());
}

TEST_F(OpenedNotificationTest, TheDebugNotificationIsHonouredForTestersAndInCheatMode) {
    NotifsManager* manager = StartRewarded();
    // The manager did not schedule this notification itself, so an ordinary player's tap is
    // refused and honouring it depends on the tester or cheat state.
    const std::string data = R"({"ID":"Test","Redirection":null,"Rewards":["1000_COIN"]})";
    NotifData honoured;
    Platform::DesktopLocalNotificationService::SetLaunchNotificationData(data);
    manager->OnAppEnter();
    EXPECT_FALSE(manager->TryTakeOpenedNotifToHonour(honoured));

    // The testers' notification tool schedules it for testers: a tester's tap is honoured.
    Common::SaveManager::SetBool(Common::QA::IS_TESTER_KEY, true);
    Common::QA::SetIsVersionChecked(true);
    // The saved flag and the version check count once QA has been initialised, so the data is set
    // again and the app entered after that.
    RunToCompletion(Common::QA::Initialize());
    Platform::DesktopLocalNotificationService::SetLaunchNotificationData(data);
    manager->OnAppEnter();
    EXPECT_TRUE(manager->TryTakeOpenedNotifToHonour(honoured));

    // Tester rights are dropped first, so the last result can come from cheat mode alone.
    Common::QA::ResetForTests();
    Common::CheatButton::SetCheatIsActive(true);
    Platform::DesktopLocalNotificationService::SetLaunchNotificationData(data);
    manager->OnAppEnter();
    EXPECT_TRUE(manager->TryTakeOpenedNotifToHonour(honoured));
}

} // namespace
} // namespace Quorvanel::Zolto::Testing
