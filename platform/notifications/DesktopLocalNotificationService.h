#pragma once

#include "platform/notifications/DesktopNotificationPopup.h"
#include "platform/notifications/LocalNotificationService.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Platform {

// The desktop stand-in: the schedule lives in "<data>/notifications.json" (channels, then each
// notification with its id, channel, title, text, data and local due time), a notification counts
// as delivered once its due time has passed, and the permission starts from the settings asset
// Resources/Settings/LocalNotifications.json ("permission" and "requestAnswer": "Granted", "Denied"
// or "RequestPending"; "disabledChannels": channel ids the user switched off), granted by default.
// The notification that opened the app is the data given on the command line.
class DesktopLocalNotificationService final : public LocalNotificationService {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    struct ScheduledEntry {
        int id = 0;
        std::string channel;
        LocalNotification notification;
        LocalDateTime fireTime;
    };

    DesktopLocalNotificationService();

    // The data of "--opened-notification": the next service to be asked hands it out once.
    static void SetLaunchNotificationData(std::optional<std::string> data);

    void Initialize(const NotificationChannel& defaultChannel) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> GetChannels() const override;
    void CancelAllScheduled() override;
    void CancelAllDelivered() override;
    int Schedule(const LocalNotification& notification, const std::string& channelId,
                 LocalDateTime fireTime) override;
    std::optional<LocalNotification> TakeLastRespondedNotification() override;
    NotificationPermission PermissionStatus() const override;
    Engine::Task<NotificationPermission> RequestPermission() override;
    void OpenNotificationSettings() override;

    // What the file holds now: the notifications not yet due, and those delivered.
    std::vector<ScheduledEntry> Scheduled() const;
    std::vector<ScheduledEntry> Delivered() const;

    // The device clock by default; tests set their own.
    void SetNow(std::function<LocalDateTime()> now) { now_ = std::move(now); }
    void SetPermission(NotificationPermission permission);
    // The user's switch of a registered channel in the system settings.
    void SetChannelEnabled(const std::string& channelId, bool enabled);
    void SetRequestAnswer(NotificationPermission answer) { requestAnswer_ = answer; }
    int SettingsPageOpenCount() const { return settingsPageOpenCount_; }

    // While the game runs, due notifications are also shown on the desktop through this popup (none by
    // default: nothing is shown).
    void SetDesktopPopup(std::shared_ptr<DesktopNotificationPopup> popup) { popup_ = std::move(popup); }
    // Shows each notification that became due since it was scheduled, once, unless its channel is
    // switched off or the permission is not granted; answers how many were shown. The app calls it
    // about once a second.
    int ShowDueNotifications();

private:
    struct FileState {
        int nextId = 1;
        std::vector<NotificationChannel> channels;
        std::vector<ScheduledEntry> entries;
        std::optional<NotificationPermission> permission;
    };

    std::filesystem::path FilePath() const;
    FileState Read() const;
    void Write(const FileState& state) const;
    void RemoveEntries(bool due);

    std::function<LocalDateTime()> now_ = &LocalDateTime::Now;
    NotificationPermission defaultPermission_ = NotificationPermission::Granted;
    NotificationPermission requestAnswer_ = NotificationPermission::Granted;
    std::vector<std::string> disabledChannels_;
    int settingsPageOpenCount_ = 0;
    std::shared_ptr<DesktopNotificationPopup> popup_;
    std::set<int> shownIds_;
};

} // namespace Platform
