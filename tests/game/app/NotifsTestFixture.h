/*
 * Gives the notification tests a manager running on clean stores, a controlled clock and fake
 * notification classes. A test calls Register for the classes, may change remote, now or the
 * service, then calls Start with config rows; Start pushes the settings, writes the rows to the
 * download file, then creates and initializes the manager. What the fakes did is read from their
 * shared lists, and what was scheduled from ScheduledIDs.
 */
#pragma once

#include "framework/configs/RemoteConfigManager.h"
#include "framework/downloads/DownloadableConfigFiles.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/saves/InMemorySaveSystem.h"
#include "framework/saves/SaveManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/app/LocalNotifConfigBase.h"
#include "game/app/LocalNotifConfigRegistry.h"
#include "game/app/NotifsManager.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Preferences.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/localization/LanguageSource.h"
#include "platform/localization/LocalizationService.h"
#include "platform/notifications/DesktopLocalNotificationService.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "tests/support/engine/EngineTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quorvanel::Zolto::Testing {

// A notification whose rule a test switches: the ids listed in Invalid() say no.
class FakeNotifConfig : public LocalNotifConfigBase {
public:
    FakeNotifConfig(const std::string& className, std::string feature)
        : LocalNotifConfigBase(className), feature_(std::move(feature)) {}
    std::string Feature() const override { return feature_; }
    bool TryGetNotificationIfValid(const Common::DateTime& slot,
                                   Platform::LocalNotification& notification) override {
        // Recorded before the check, so refused ids are listed too, in the order they were tried.
        Tried().push_back(ID());
        if (Invalid().contains(ID())) {
            // The output is cleared on refusal, so the caller does not see data from an earlier
            // try.
            notification = {};
            return false;
        }
        return LocalNotifConfigBase::TryGetNotificationIfValid(slot, notification);
    }
    // The three lists are static because the registry's factories, not the tests, create the
    // fakes. They outlive a test, so SetUp empties them.
    static std::set<std::string>& Invalid() {
        static std::set<std::string> ids;
        return ids;
    }
    static std::vector<std::string>& Tried() {
        static std::vector<std::string> ids;
        return ids;
    }
    void OnScheduled(const Common::DateTime&) override { Scheduled().push_back(ID()); }
    static std::vector<std::string>& Scheduled() {
        static std::vector<std::string> ids;
        return ids;
    }

private:
    std::string feature_;
};

// One row of the downloaded notifications config.
inline nlohmann::json Row(const std::string& id, int priority, const std::string& type,
                          std::optional<std::vector<std::string>> rewards = std::nullopt,
                          bool onlyOneTime = false) {
    nlohmann::json row = {{"ID", id},
                          {"Enabled", true},
                          {"Priority", priority},
                          {"NotifType", type},
                          {"OnlyOneTime", onlyOneTime},
                          {"Redirection", nullptr}};
    // No value gives JSON null, while an empty vector gives an empty array, so the two cases stay
    // distinct in the config.
    row["Rewards"] = rewards ? nlohmann::json(*rewards) : nlohmann::json(nullptr);
    return row;
}

// The notification manager's neighbours: an in-memory save store, the desktop notification service on
// a fresh schedule file and the game clock at Now(), translations for every fake, the remote settings of
// the test, and the registry of fake classes (id, feature) in the order given.
class NotifsTestFixture : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Common::SaveManager::SetSaveSystem(std::make_unique<Common::InMemorySaveSystem>());
        // Preferences and both files can last beyond a test, so leftovers of an earlier run are
        // wiped before the service and manager can read them. Removing a file that does not exist
        // is no error.
        Platform::Preferences::Shared().DeleteAll();
        Platform::Preferences::Shared().Save();
        std::filesystem::remove(Platform::Folders::PersistentData() /
                                Platform::DesktopLocalNotificationService::FILE_NAME);
        std::filesystem::remove(
            Common::DownloadableConfigFiles::GetConfigDownloadedFilePath("localNotifsConfig.json"));
        Platform::AnalyticsService::SetCurrent(analytics);
        service = std::make_shared<Platform::DesktopLocalNotificationService>();
        // Both clocks call Now() each time, so changing now during a test moves the service and
        // the game together.
        service->SetNow([this] {
            const auto now = Now();
            return Platform::LocalDateTime{now.Year(), now.Month(),  now.Day(),
                                           now.Hour(), now.Minute(), now.Second()};
        });
        Platform::LocalNotificationService::SetCurrent(service);
        Common::DateTimeNowProvider::SetGetNow([this] { return Now(); });
        FakeNotifConfig::Invalid().clear();
        FakeNotifConfig::Tried().clear();
        FakeNotifConfig::Scheduled().clear();
        // One time spot at 20:00 and two offsets from the last activity; for activity at 10:00
        // these give 11:00 and 12:00. Tests may change entries until Start.
        remote = {
            {"localNotifsEnabled", "true"},
            {"localNotifsConfig", R"({"name":"","url":""})"},
            {"localNotifTimeSpots", R"(["20:00:00"])"},
            {"localNotifFromLastActivityScheduledOffsets",
             R"([{"Offset":"01:00:00","NotifType":"Immediate"},{"Offset":"02:00:00","NotifType":"Daily"}])"}};
        // Runs once the empty save store and the test clock are in place, so it does not start
        // from an earlier test's data.
        Common::CurrentUserLifeCycleManager::Initialize();
    }

    void TearDown() override {
        // The installed function captures this fixture, so it is replaced before the fixture is
        // destroyed.
        Common::DateTimeNowProvider::SetGetNow([] { return Common::DateTime::Now(); });
        Platform::Preferences::Shared().DeleteAll();
        Platform::Preferences::Shared().Save();
        EngineTest::TearDown();
        // Cleared after the engine's teardown, so code that runs during it still finds both
        // services.
        Platform::AnalyticsService::SetCurrent(nullptr);
        Platform::LocalNotificationService::SetCurrent(nullptr);
    }

    Common::DateTime Now() const { return now; }

    void Register(const std::vector<std::pair<std::string, std::string>>& classes) {
        std::vector<LocalNotifConfigRegistry::Row> rows;
        std::string csv = "Key,English [en]\n";
        for (const auto& [id, feature] : classes) {
            // The id gets a class suffix here, so Favourite is registered as FavouriteNotifConfig,
            // while its texts use Notif/Favourite/Title and Notif/Favourite/Body. The factory
            // captures copies because it is kept after the loop ends.
            rows.push_back({id + "NotifConfig", [id, feature] {
                                return std::make_unique<FakeNotifConfig>(id + "NotifConfig", feature);
                            }});
            csv += "Notif/" + id + "/Title," + id + " title\nNotif/" + id + "/Body," + id + " body\n";
        }
        LocalNotifConfigRegistry::SetRows(std::move(rows));
        auto source = std::make_shared<Platform::LanguageSource>();
        source->ImportCsv(csv);
        source->MarkAllLanguagesLoaded();
        source->UpdateDictionary(true);
        Platform::LocalizationService::Instance().AddSource(source);
    }

    // The manager started with these rows as the downloaded notifications config.
    NotifsManager* Start(const nlohmann::json& rows) {
        RunToCompletion(Common::RemoteConfigManager::RemoteConfig().SetDefaults(remote));
        // The rows go in as a string, so content is JSON text inside the outer JSON object.
        const nlohmann::json config = {
            {"name", "test"}, {"url", "https://cdn.example/notifs.json"}, {"content", rows.dump()}};
        Platform::AtomicFile::Write(
            Common::DownloadableConfigFiles::GetConfigDownloadedFilePath("localNotifsConfig.json"),
            config.dump());
        NotifsManager* manager = NotifsManager::CreateInstance();
        RunToCompletion(manager->Initialize());
        return manager;
    }

    // The IDs in the schedule file, in scheduling order.
    std::vector<std::string> ScheduledIDs() const {
        std::vector<std::string> ids;
        // The ID travels in the notification's data text, so it is parsed back from there.
        for (const auto& entry : service->Scheduled())
            ids.push_back(NotifData::Parse(entry.notification.data).ID);
        return ids;
    }

    // At 10:00 the 20:00 spot is still ahead, and the hour 4 set as the start of missions has
    // passed.
    Common::DateTime now = Common::DateTime(2026, 3, 12, 10, 0, 0);
    // Has no effect until it is passed to SetDefaults, which Start does.
    std::map<std::string, std::string> remote;
    std::shared_ptr<Platform::DesktopLocalNotificationService> service;
    std::shared_ptr<Platform::RecordingAnalyticsService> analytics =
        std::make_shared<Platform::RecordingAnalyticsService>();
};

} // namespace Quorvanel::Zolto::Testing
