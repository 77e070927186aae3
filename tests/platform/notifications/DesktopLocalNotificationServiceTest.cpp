/*
 * Checks the desktop notification service with a clock that the tests move by hand, so due times
 * pass without waiting. Scheduled entries are stored in a file under a temporary data folder and
 * count as delivered once the clock reaches them. On top of that, channel switches and the
 * permission decide whether a due entry is also shown through the desktop popup. The tests also
 * cover the notification that opened the game and the text form of local date and time.
 */
#include "platform/notifications/DesktopLocalNotificationService.h"

#include "platform/Folders.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/engine/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace {

class DesktopLocalNotificationServiceTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The service asks for the time through this function, so assigning to now moves its
        // clock.
        service.SetNow([this] { return now; });
    }
    void TearDown() override {
        // The launch data is static and would otherwise be seen by the next test.
        DesktopLocalNotificationService::SetLaunchNotificationData(std::nullopt);
        EngineTest::TearDown();
    }

    ZoltoTest::TemporaryDataFolder data;
    // Declared after the data folder, so it is constructed once that folder is in place and
    // destroyed before the folder goes.
    DesktopLocalNotificationService service;
    LocalDateTime now{2026, 3, 12, 10, 0, 0};
};

TEST_F(DesktopLocalNotificationServiceTest, ANotificationIsDeliveredOnceItsDueTimeHasPassed) {
    const int first =
        service.Schedule({"Soon", "Soon body", "{\"ID\":\"A\"}"}, "General", {2026, 3, 12, 11, 0, 0});
    const int second =
        service.Schedule({"Later", "Later body", "{\"ID\":\"B\"}"}, "Mission", {2026, 3, 13, 20, 0, 0});
    EXPECT_NE(first, second);
    EXPECT_EQ(service.Scheduled().size(), 2u);
    EXPECT_TRUE(
        std::filesystem::exists(Folders::PersistentData() / DesktopLocalNotificationService::FILE_NAME));

    // The clock stands exactly at the first due time, which already counts as delivered; the
    // second is due a day later.
    now = {2026, 3, 12, 11, 0, 0};
    ASSERT_EQ(service.Delivered().size(), 1u);
    EXPECT_EQ(service.Delivered().front().notification.title, "Soon");

    service.CancelAllScheduled();
    EXPECT_TRUE(service.Scheduled().empty());
    // Cancelling what is scheduled leaves delivered entries alone; they have a cancel call of
    // their own.
    EXPECT_EQ(service.Delivered().size(), 1u);
    service.CancelAllDelivered();
    EXPECT_TRUE(service.Delivered().empty());
}

TEST_F(DesktopLocalNotificationServiceTest, AChannelRegisteredAgainKeepsTheUsersSwitch) {
    NotificationChannel league;
    league.id = "League";
    service.RegisterChannel(league);
    service.SetChannelEnabled("League", false);
    // The channel passed again still has its default switch, but the stored choice of the user
    // wins and no second entry appears.
    service.RegisterChannel(league);
    ASSERT_EQ(service.GetChannels().size(), 1u);
    EXPECT_FALSE(service.GetChannels().front().enabled);
}

TEST_F(DesktopLocalNotificationServiceTest, TheOpeningNotificationIsHandedOutOnce) {
    service.Schedule({"Gift", "Gift body", "{\"ID\":\"Gift\"}"}, "General", {2026, 3, 12, 11, 0, 0});
    DesktopLocalNotificationService::SetLaunchNotificationData("{\"ID\":\"Gift\"}");
    // The launch data carries no title, so Gift is found by matching the data with the scheduled
    // notification.
    const auto opened = service.TakeLastRespondedNotification();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->title, "Gift");
    EXPECT_EQ(opened->data, "{\"ID\":\"Gift\"}");
    EXPECT_FALSE(service.TakeLastRespondedNotification().has_value());
}

TEST_F(DesktopLocalNotificationServiceTest, ADamagedFileCountsAsEmptyAndThePermissionStartsGranted) {
    // The array is never closed, so the text can't be parsed as JSON.
    std::ofstream(Folders::PersistentData() / DesktopLocalNotificationService::FILE_NAME)
        << "{\"notifications\": [";
    EXPECT_TRUE(service.Scheduled().empty());
    EXPECT_EQ(service.PermissionStatus(), NotificationPermission::Granted);
    service.SetPermission(NotificationPermission::RequestPending);
    // Sets in advance what the player will answer; the request then returns that answer and stores
    // it as the status.
    service.SetRequestAnswer(NotificationPermission::Denied);
    EXPECT_EQ(RunToCompletion(service.RequestPermission()), NotificationPermission::Denied);
    EXPECT_EQ(service.PermissionStatus(), NotificationPermission::Denied);
    service.OpenNotificationSettings();
    EXPECT_EQ(service.SettingsPageOpenCount(), 1);
}

TEST(LocalDateTimeTest, ReadsOnlyItsOwnFormWithFieldsInRange) {
    const LocalDateTime value{2026, 2, 28, 23, 59, 7};
    EXPECT_EQ(value.ToIso(), "2026-02-28T23:59:07");
    EXPECT_EQ(LocalDateTime::FromIso(value.ToIso()), value);
    // Refused are 29 February in a year without one, month 13, a space instead of T, an empty text
    // and hour 24.
    for (const char* bad :
         {"2026-02-29T10:00:00", "2026-13-01T10:00:00", "2026-01-01 10:00:00", "", "2026-01-01T24:00:00"})
        EXPECT_FALSE(LocalDateTime::FromIso(bad).has_value()) << bad;
}

} // namespace
} // namespace Platform

namespace Platform {
namespace {

// Stands in for the desktop: it keeps each text as "title: body" and reports success.
class RecordingPopup final : public DesktopNotificationPopup {
public:
    std::vector<std::string> shown;
    bool Show(const std::string& title, const std::string& body) override {
        shown.push_back(title + ": " + body);
        return true;
    }
};

TEST_F(DesktopLocalNotificationServiceTest, DueNotificationsAreShownOnTheDesktopOnceWhileTheGameRuns) {
    auto popup = std::make_shared<RecordingPopup>();
    service.SetDesktopPopup(popup);
    NotificationChannel mission;
    mission.id = "Mission";
    service.RegisterChannel(mission);
    service.SetChannelEnabled("Mission", false);
    service.Schedule({"Soon", "Soon body", "{}"}, "General", {2026, 3, 12, 11, 0, 0});
    service.Schedule({"Muted", "Muted body", "{}"}, "Mission", {2026, 3, 12, 11, 0, 0});
    service.Schedule({"Later", "Later body", "{}"}, "General", {2026, 3, 12, 20, 0, 0});

    EXPECT_EQ(service.ShowDueNotifications(), 0);
    now = {2026, 3, 12, 11, 0, 0};
    // Two entries are due at 11:00, but the Mission channel is switched off, so only Soon is shown
    // and counted.
    EXPECT_EQ(service.ShowDueNotifications(), 1);
    EXPECT_EQ(service.ShowDueNotifications(), 0) << "each once";
    EXPECT_EQ(popup->shown, std::vector<std::string>{"Soon: Soon body"});

    service.SetPermission(NotificationPermission::Denied);
    // Later was due at 20:00 and has not been shown, so only the denied permission holds it back.
    now = {2026, 3, 12, 21, 0, 0};
    EXPECT_EQ(service.ShowDueNotifications(), 0) << "not without the permission";
}

TEST_F(DesktopLocalNotificationServiceTest,
       WithoutADesktopNotificationServiceNothingIsShownAndTheGameGoesOn) {
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zolto-test-bus", 1);
    auto popup = DesktopNotificationPopup::SessionService();
    EXPECT_FALSE(popup->Show("Title", "Body"));
    // The second failure must be silent: the log holds one warning for both calls.
    EXPECT_FALSE(popup->Show("Title", "Body"));
    EXPECT_EQ(CountLogged(Engine::LogLevel::Warning), 1u) << "said once";
    if (previous != nullptr)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace
} // namespace Platform
