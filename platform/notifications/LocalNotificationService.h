#pragma once

#include "engine/core/Task.h"

#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A wall-clock date and time of the device's time zone, to the second.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const LocalDateTime&) const = default;

    // "YYYY-MM-DDTHH:MM:SS".
    std::string ToIso() const;
    // The form of ToIso; none for any other text or a field out of its range.
    static std::optional<LocalDateTime> FromIso(std::string_view text);
    static LocalDateTime Now();
};

enum class NotificationPermission { RequestPending = 0, Granted = 1, Denied = 2 };

// "RequestPending", "Granted", "Denied".
const char* ToString(NotificationPermission permission);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool enabled = true;
    std::string importance = "High";
    bool vibration = true;
    bool lockScreenPublic = true;
    bool canBypassDnd = false;
    bool canShowBadge = true;
};

// One notification as the user sees it, with the data string the game reads back when it is opened.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string data;
};

// The phone's local-notification service: channels, notifications scheduled once at a local
// date-time, the notification through which the user opened the app, and the permission to post.
// Main thread only.
class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;

    // Registers the default channel; presentation options are the service's own (alert, badge,
    // sound and vibration).
    virtual void Initialize(const NotificationChannel& defaultChannel) = 0;
    // A channel registered again keeps the user's enabled flag.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::vector<NotificationChannel> GetChannels() const = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDelivered() = 0;
    // Returns the id of the scheduled notification.
    virtual int Schedule(const LocalNotification& notification, const std::string& channelId,
                         LocalDateTime fireTime) = 0;
    // The notification the user tapped to open the app, given once per opening.
    virtual std::optional<LocalNotification> TakeLastRespondedNotification() = 0;
    virtual NotificationPermission PermissionStatus() const = 0;
    // Completes with the answer of the system dialog.
    virtual Engine::Task<NotificationPermission> RequestPermission() = 0;
    virtual void OpenNotificationSettings() = 0;

    // The installed service: the last one set, else the desktop stand-in.
    static LocalNotificationService& Current();
    static void SetCurrent(std::shared_ptr<LocalNotificationService> service);
};

} // namespace Platform
