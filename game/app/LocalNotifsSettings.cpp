/*
 * Turns the downloaded settings into the notifications the game may offer and the date-times at
 * which they may appear. ParseConfig pairs each registry row with its remote entry by ID, keeps
 * the configs that have both texts, then has ReadRemoteLists fill the time spots and offsets.
 * GetNextScheduledDateTimes computes slots from those lists, and Enabled requires both to be
 * filled. The registry must be filled before ParseConfig, because rows installed later are not
 * seen until the next parse.
 */
#include "game/app/LocalNotifsSettings.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "framework/timing/DayTime.h"
#include "framework/tools/Log.h"
#include "game/app/LocalNotifConfigRegistry.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

namespace {

// Holding a pointer lets ResetForTests destroy the instance and Instance build a new one later.
// The reset is registered on first use.
std::unique_ptr<LocalNotifsSettings>& Holder() {
    static std::unique_ptr<LocalNotifsSettings> instance;
    [[maybe_unused]] static const bool registered =
        Engine::ServiceResets::Register(&LocalNotifsSettings::ResetForTests);
    return instance;
}

std::string Join(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts)
        joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

bool IsTaken(const std::vector<LocalNotifScheduledDateTime>& slots, const Common::DateTime& dateTime) {
    return std::any_of(slots.begin(), slots.end(),
                       [&](const LocalNotifScheduledDateTime& slot) { return slot.DateTime == dateTime; });
}

} // namespace

LocalNotifsSettings& LocalNotifsSettings::Instance() {
    if (!Holder())
        Holder().reset(new LocalNotifsSettings());
    return *Holder();
}

void LocalNotifsSettings::ResetForTests() {
    // OnUnload runs while the instance is still held, so code it calls can still reach it through
    // Instance.
    if (Holder())
        Holder()->OnUnload();
    Holder().reset();
}

bool LocalNotifsSettings::Enabled() const {
    bool remoteSwitch = false;
    try {
        // A switch that cannot be read counts as off, so callers need not handle an exception.
        remoteSwitch = Common::RemoteConfigManager::GetBool(ENABLED_REMOTE_KEY);
    } catch (...) {
        return false;
    }
    return remoteSwitch && GetInitializationState() == Common::InitializationState::Initialized &&
           !timeSpots_.empty() && !offsets_.empty();
}

void LocalNotifsSettings::ParseConfig(const Common::ConfigWithDownloadableContent& config) {
    Common::Log::Info("Parsing " + config.name + " config file...");
    if (config.content.empty()) {
        throw Engine::ArgumentException(
            "Config content is empty. Action: check that the config is valid before calling this method.");
    }
    const auto json = Engine::ParseExternalJson(config.content);
    std::vector<LocalNotifRemoteConfig> remotes;
    // Content that is not an array leaves the list empty and ends in the same exception as an
    // empty array.
    if (json.is_array())
        remotes = json.get<std::vector<LocalNotifRemoteConfig>>();
    if (remotes.empty()) {
        throw Engine::InvalidOperationException(fmt::format(
            "Does not get a filled array from \"{0}\". Action: fill the settings", REMOTE_CONFIG_KEY));
    }
    // Cleared only once the remote entries have been read, so an exception above leaves the
    // previous configs in place.
    notifConfigs_.clear();
    std::vector<std::string> kept;
    std::vector<std::string> missingTranslation;
    // Walking the registry rather than the remote array keeps registration order in notifConfigs_;
    // remote entries without a matching class are ignored.
    for (const auto& row : LocalNotifConfigRegistry::Rows()) {
        std::shared_ptr<LocalNotifConfigBase> instance;
        try {
            // An exception from one factory, or an empty create function, costs only that row.
            instance = row.create();
        } catch (...) {
            Common::Log::Exception(
                Engine::Exception("Failed to create an instance of " + row.className +
                                      ", skipping it. Action: Check following exception and fix it",
                                  std::current_exception()));
            continue;
        }
        // Key names ignore case, but ID values are compared exactly. When two entries share an ID,
        // the first one wins.
        const auto remote =
            std::find_if(remotes.begin(), remotes.end(),
                         [&](const LocalNotifRemoteConfig& r) { return r.ID == instance->ID(); });
        if (remote == remotes.end()) {
            Common::Log::Error("Failed to find corresponding notif remote config to " + instance->ID() +
                               ", skipping it. Action: Update " + REMOTE_CONFIG_KEY + " to add it");
            continue;
        }
        instance->ApplyRemoteConfig(*remote);
        // One missing text is enough to drop the config. The IDs are collected so that a single
        // error names them all.
        if (!instance->HasTitleAndBody()) {
            missingTranslation.push_back(instance->ID());
            continue;
        }
        kept.push_back(instance->ID());
        notifConfigs_.push_back(std::move(instance));
    }
    Common::Log::Info("LocalNotifConfigBase list: " + Join(kept));
    if (!missingTranslation.empty()) {
        // The key formats are passed as arguments, so their own braces print unchanged:
        // "Notif/{0}/Title / Notif/{0}/Body (0 = ID)".
        Common::Log::Error(
            fmt::format("Missing localization for following notification(s): {0} (format: {1} / "
                        "{2} ({3} = ID)). Action: add localization for them",
                        Join(missingTranslation), LocalNotifConfigBase::LOCALIZATION_KEY_FORMAT_TITLE,
                        LocalNotifConfigBase::LOCALIZATION_KEY_FORMAT_BODY, 0));
    }
    ReadRemoteLists();
}

void LocalNotifsSettings::ReadRemoteLists() {
    timeSpots_.clear();
    offsets_.clear();
    try {
        using Common::BoundedReader;
        // a time of the day: from midnight to the last millisecond before the next
        constexpr Common::Bound<Common::TimeSpan> TIME_SPOT{
            "", Common::TimeSpan::Zero(), Common::TimeSpan::Zero(), Common::TimeSpan(0, 23, 59, 59, 999)};
        for (const auto& span : BoundedReader::Entries(
                 Engine::ParseExternalJson(Common::RemoteConfigManager::GetString(TIME_SPOTS_REMOTE_KEY)),
                 TIME_SPOT, TIME_SPOTS_REMOTE_KEY))
            timeSpots_.push_back(Common::TimeSpot::FromTimeSpan(span));
        const std::string offsetEntries = std::string(OFFSETS_REMOTE_KEY) + "/[]";
        offsets_ = BoundedReader::Records<LocalNotifFromLastActivityScheduledOffset>(
            Engine::ParseExternalJson(Common::RemoteConfigManager::GetString(OFFSETS_REMOTE_KEY)),
            offsetEntries);
        // The survivors keep their order, which matters later: an earlier offset claims its
        // date-time first.
        std::erase_if(offsets_, [&offsetEntries](const LocalNotifFromLastActivityScheduledOffset& offset) {
            return !BoundedReader::Keeps(offset.Offset, LocalNotifFromLastActivityScheduledOffset::OFFSET,
                                         offsetEntries);
        });
    } catch (...) {
        // Without both lists no slot can be computed: the notifications stay off until they read.
        timeSpots_.clear();
        offsets_.clear();
        Common::Log::Exception(Engine::Exception(
            fmt::format(
                "Fail to read \"{0}\" or \"{1}\", local notifications are disabled. Action: check their "
                "format in remote config",
                TIME_SPOTS_REMOTE_KEY, OFFSETS_REMOTE_KEY),
            std::current_exception()));
    }
}

std::vector<LocalNotifScheduledDateTime> LocalNotifsSettings::GetNextScheduledDateTimes() const {
    // GetNow returns the clock function and the second parentheses call it. The overload takes the
    // time and both lists as arguments, so it does not depend on this object.
    return GetNextScheduledDateTimes(Common::DateTimeNowProvider::GetNow()(), offsets_, timeSpots_);
}

std::vector<LocalNotifScheduledDateTime> LocalNotifsSettings::GetNextScheduledDateTimes(
    const Common::DateTime& now, std::span<const LocalNotifFromLastActivityScheduledOffset> offsets,
    std::span<const Common::TimeSpot> timeSpots) {
    const auto dayTimes = Common::DayTime::EachDaysWithTimeSpots(timeSpots);
    std::vector<LocalNotifScheduledDateTime> slots;
    slots.reserve(offsets.size());
    for (const auto& definition : offsets) {
        Common::DateTime dateTime = now + definition.Offset;
        // Immediate slots step past any slot already taken, in five-minute moves. With now at
        // 10:00 and two immediate offsets of 30 minutes, the first gets 10:30 and the second
        // 10:35.
        if (definition.NotifType == IMMEDIATE_NOTIF_TYPE) {
            while (IsTaken(slots, dateTime))
                dateTime = dateTime.AddMinutes(5);
        } else if (!dayTimes.empty()) {
            // With spots at 12:00 and 18:00, now at 10:00 and three offsets of one hour, each
            // starts from 11:00. The first takes 12:00; the second finds it taken, searches again
            // from 12:01 and gets 18:00; the third also ends at 18:00.
            dateTime = Common::DayTime::GetNextNearestDateTime(dateTime, dayTimes);
            // One retry only: a third slot on the same spot keeps the spot after the second.
            if (IsTaken(slots, dateTime))
                dateTime = Common::DayTime::GetNextNearestDateTime(dateTime.AddMinutes(1), dayTimes);
        }
        // Every offset gives one slot, in the order of the offsets and not sorted by date. Without
        // day times, a slot that is not immediate stays at now plus its offset.
        slots.push_back(LocalNotifScheduledDateTime{dateTime, definition.NotifType});
    }
    return slots;
}

} // namespace Quorvanel::Zolto
