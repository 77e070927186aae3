/*
 * Simulates a phone's notification service with one JSON file that holds the channels, the
 * permission, the schedule and the next id. To change it, a method has Read load the whole file
 * into a FileState, alters that and hands it to Write, so nothing of the file is cached between
 * calls. Whether an entry is scheduled or delivered is not stored but follows from comparing its
 * due time with now_. ShowDueNotifications passes the delivered ones to the popup.
 */
#include "platform/notifications/DesktopLocalNotificationService.h"

#include "engine/core/Console.h"
#include "engine/core/ExternalJson.h"
#include "engine/resources/Resources.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Platform {

namespace {

constexpr const char* LOG_PREFIX = "[LocalNotifications] ";

// One value shared by all instances, so the data can be set before a service exists. None means
// that no data was given or that it was already taken.
std::optional<std::string>& LaunchData() {
    static std::optional<std::string> data;
    return data;
}

// Compares exactly with the texts of ToString: "Granted" is found, "granted" and "" are not.
// Callers pass "" for a missing key and then keep the value they had.
std::optional<NotificationPermission> ParsePermission(const std::string& name) {
    for (auto permission : {NotificationPermission::Granted, NotificationPermission::Denied,
                            NotificationPermission::RequestPending})
        if (name == ToString(permission))
            return permission;
    return std::nullopt;
}

// Stores five fields; vibration, lockScreenPublic, canBypassDnd and canShowBadge are left out, so
// a channel read back has their defaults. A key added here needs its counterpart in
// ChannelFromJson.
nlohmann::json ChannelToJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"enabled", channel.enabled},
            {"importance", channel.importance}};
}

NotificationChannel ChannelFromJson(const nlohmann::json& json) {
    NotificationChannel channel;
    channel.id = json.value("id", "");
    channel.name = json.value("name", "");
    channel.description = json.value("description", "");
    channel.enabled = json.value("enabled", true);
    channel.importance = json.value("importance", "High");
    return channel;
}

} // namespace

// Takes the starting answers from the settings asset. When the asset can't be read or isn't an
// object, the members keep their initial values, which grant the permission.
DesktopLocalNotificationService::DesktopLocalNotificationService() {
    Folders::RegisterPersistentEntry(FILE_NAME);
    std::optional<nlohmann::json> settings;
    try {
        settings = Engine::Resources::LoadJson("Settings/LocalNotifications");
    } catch (const std::exception& failure) {
        Engine::Console::LogException(std::string(LOG_PREFIX) +
                                      "Settings/LocalNotifications is unreadable: " + failure.what());
    }
    if (!settings || !settings->is_object())
        return;
    if (auto permission = ParsePermission(settings->value("permission", "")))
        defaultPermission_ = *permission;
    if (auto answer = ParsePermission(settings->value("requestAnswer", "")))
        requestAnswer_ = *answer;
    const auto disabled = settings->find("disabledChannels");
    if (disabled != settings->end() && disabled->is_array())
        for (const auto& id : *disabled)
            if (id.is_string())
                disabledChannels_.push_back(id.get<std::string>());
}

void DesktopLocalNotificationService::SetLaunchNotificationData(std::optional<std::string> data) {
    LaunchData() = std::move(data);
}

std::filesystem::path DesktopLocalNotificationService::FilePath() const {
    return Folders::PersistentData() / FILE_NAME;
}

// A file that can't be opened, as on a first start, gives the empty state: nextId 1 and no
// channels, entries or permission.
DesktopLocalNotificationService::FileState DesktopLocalNotificationService::Read() const {
    FileState state;
    std::ifstream file(FilePath());
    if (!file)
        return state;
    std::stringstream text;
    text << file.rdbuf();
    // The file is the user's to edit: a damaged one counts as empty, and is replaced at the next write.
    const auto json = Engine::ParseExternalJsonOrDiscarded(text.str());
    if (!json.is_object()) {
        Engine::Console::LogWarning(std::string(LOG_PREFIX) + "Ignoring the unreadable " + FILE_NAME);
        return state;
    }
    // value() throws when a key exists with a type that doesn't convert, and the state keeps what
    // was filled in before that. A channel whose id is a number, for example, leaves nextId, the
    // permission and the channels before it, but no notifications.
    try {
        state.nextId = std::max(1, json.value("nextId", 1));
        if (auto permission = ParsePermission(json.value("permission", "")))
            state.permission = permission;
        for (const auto& channel : json.value("channels", nlohmann::json::array()))
            if (channel.is_object())
                state.channels.push_back(ChannelFromJson(channel));
        for (const auto& entry : json.value("notifications", nlohmann::json::array())) {
            if (!entry.is_object())
                continue;
            auto fireTime = LocalDateTime::FromIso(entry.value("fireTime", ""));
            if (!fireTime)
                continue;
            state.entries.push_back(ScheduledEntry{
                entry.value("id", 0), entry.value("channel", ""),
                LocalNotification{entry.value("title", ""), entry.value("text", ""), entry.value("data", "")},
                *fireTime});
        }
    } catch (const std::exception& failure) {
        Engine::Console::LogWarning(std::string(LOG_PREFIX) + "Ignoring parts of " + FILE_NAME + ": " +
                                    failure.what());
    }
    return state;
}

// Replaces the file with the whole state. A failure is logged, not thrown, so callers such as
// Schedule still return normally; dump stands inside the try because it throws on text that isn't
// valid UTF-8.
void DesktopLocalNotificationService::Write(const FileState& state) const {
    nlohmann::json json{{"nextId", state.nextId}};
    // The key is left out while no permission was set, so that the settings' default keeps
    // applying.
    if (state.permission)
        json["permission"] = ToString(*state.permission);
    json["channels"] = nlohmann::json::array();
    for (const auto& channel : state.channels)
        json["channels"].push_back(ChannelToJson(channel));
    json["notifications"] = nlohmann::json::array();
    for (const auto& entry : state.entries)
        json["notifications"].push_back({{"id", entry.id},
                                         {"channel", entry.channel},
                                         {"title", entry.notification.title},
                                         {"text", entry.notification.text},
                                         {"data", entry.notification.data},
                                         {"fireTime", entry.fireTime.ToIso()}});
    try {
        AtomicFile::Write(FilePath(), json.dump(2));
    } catch (const std::exception& failure) {
        Engine::Console::LogError(std::string(LOG_PREFIX) + "Could not write " + FILE_NAME + ": " +
                                  failure.what());
    }
}

void DesktopLocalNotificationService::Initialize(const NotificationChannel& defaultChannel) {
    RegisterChannel(defaultChannel);
}

// The caller's enabled flag is not used: a known channel keeps the file's flag, a new one is
// enabled unless disabledChannels_ lists it. If "news" is listed there, its first registration
// stores it disabled; after SetChannelEnabled("news", true), registering it again leaves it
// enabled.
void DesktopLocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    FileState state = Read();
    auto found = std::find_if(state.channels.begin(), state.channels.end(),
                              [&](const NotificationChannel& known) { return known.id == channel.id; });
    NotificationChannel registered = channel;
    if (found != state.channels.end()) {
        registered.enabled = found->enabled;
        *found = registered;
    } else {
        registered.enabled = std::find(disabledChannels_.begin(), disabledChannels_.end(), channel.id) ==
                             disabledChannels_.end();
        state.channels.push_back(registered);
    }
    Write(state);
}

std::vector<NotificationChannel> DesktopLocalNotificationService::GetChannels() const {
    return Read().channels;
}

// Removes the entries on one side of the present. At 12:00 an entry for 11:00 compares true and
// one for 13:00 false, so due = true erases the first and due = false the second. An entry due
// exactly now counts as delivered.
void DesktopLocalNotificationService::RemoveEntries(bool due) {
    FileState state = Read();
    const LocalDateTime now = now_();
    std::erase_if(state.entries, [&](const ScheduledEntry& entry) { return (entry.fireTime <= now) == due; });
    Write(state);
}

void DesktopLocalNotificationService::CancelAllScheduled() { RemoveEntries(false); }

void DesktopLocalNotificationService::CancelAllDelivered() { RemoveEntries(true); }

// Without a popup or the permission it returns before any id is marked, so those entries can still
// be shown once both are there.
int DesktopLocalNotificationService::ShowDueNotifications() {
    if (!popup_ || PermissionStatus() != NotificationPermission::Granted)
        return 0;
    const std::vector<NotificationChannel> channels = GetChannels();
    const auto switchedOff = [&channels](const std::string& id) {
        return std::any_of(channels.begin(), channels.end(), [&id](const NotificationChannel& channel) {
            return channel.id == id && !channel.enabled;
        });
    };
    int shown = 0;
    for (const ScheduledEntry& entry : Delivered()) {
        // insert answers false for an id met before. Marking comes before the channel check and
        // Show, so an entry of a switched-off channel, or one whose Show failed, isn't tried again
        // by this instance.
        if (!shownIds_.insert(entry.id).second)
            continue;
        if (!switchedOff(entry.channel) && popup_->Show(entry.notification.title, entry.notification.text))
            ++shown;
    }
    return shown;
}

int DesktopLocalNotificationService::Schedule(const LocalNotification& notification,
                                              const std::string& channelId, LocalDateTime fireTime) {
    FileState state = Read();
    // With nextId 5 the entry gets 5 and the file then holds 6. Cancelling doesn't lower nextId,
    // which keeps shownIds_ from taking a new notification for an old one.
    const int id = state.nextId++;
    state.entries.push_back(ScheduledEntry{id, channelId, notification, fireTime});
    Write(state);
    return id;
}

// Keeps what lies strictly after now, and Delivered keeps the rest, so at a given moment an entry
// belongs to exactly one of the two.
std::vector<DesktopLocalNotificationService::ScheduledEntry> DesktopLocalNotificationService::Scheduled()
    const {
    auto entries = Read().entries;
    const LocalDateTime now = now_();
    std::erase_if(entries, [&](const ScheduledEntry& entry) { return entry.fireTime <= now; });
    return entries;
}

std::vector<DesktopLocalNotificationService::ScheduledEntry> DesktopLocalNotificationService::Delivered()
    const {
    auto entries = Read().entries;
    const LocalDateTime now = now_();
    std::erase_if(entries, [&](const ScheduledEntry& entry) { return entry.fireTime > now; });
    return entries;
}

// Empties the launch data first, so a second call finds nothing. Title and text come from the
// first entry in the file with the same data; they stay empty when none matches, for example after
// the entry was cancelled.
std::optional<LocalNotification> DesktopLocalNotificationService::TakeLastRespondedNotification() {
    auto data = std::exchange(LaunchData(), std::nullopt);
    if (!data)
        return std::nullopt;
    LocalNotification opened{"", "", *data};
    for (const auto& entry : Read().entries) {
        if (entry.notification.data == *data) {
            opened = entry.notification;
            break;
        }
    }
    return opened;
}

NotificationPermission DesktopLocalNotificationService::PermissionStatus() const {
    return Read().permission.value_or(defaultPermission_);
}

void DesktopLocalNotificationService::SetPermission(NotificationPermission permission) {
    FileState state = Read();
    state.permission = permission;
    Write(state);
}

void DesktopLocalNotificationService::SetChannelEnabled(const std::string& channelId, bool enabled) {
    FileState state = Read();
    for (auto& channel : state.channels)
        if (channel.id == channelId)
            channel.enabled = enabled;
    Write(state);
}

// Changes only a pending permission; a granted or denied one is returned as it is. The answer goes
// through SetPermission into the file, where later starts find it.
Engine::Task<NotificationPermission> DesktopLocalNotificationService::RequestPermission() {
    // The desktop has no dialog: the answer is the configured one, at once.
    if (PermissionStatus() == NotificationPermission::RequestPending)
        SetPermission(requestAnswer_);
    Engine::Console::LogInfo(std::string(LOG_PREFIX) + "Permission request answered " +
                             ToString(PermissionStatus()));
    co_return PermissionStatus();
}

void DesktopLocalNotificationService::OpenNotificationSettings() {
    ++settingsPageOpenCount_;
    Engine::Console::LogInfo(std::string(LOG_PREFIX) +
                             "The system's notification settings page would open now (none on a desktop)");
}

} // namespace Platform
