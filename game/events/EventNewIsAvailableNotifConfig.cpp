/*
 * Picks the edition a notification slot may announce and makes sure the same edition is not
 * announced twice. A successful offer is kept in offered_, and OnScheduled then saves it as the
 * announced one. An offer that is never scheduled changes nothing in the save, so a later slot can
 * offer it again.
 */
#include "game/events/EventNewIsAvailableNotifConfig.h"

#include "framework/saves/SaveManager.h"
#include "framework/timing/TimeSpan.h"
#include "game/events/EventsManager.h"

namespace Quorvanel::Zolto {

std::optional<std::string> EventNewIsAvailableNotifConfig::EventIDOnLastSchedule() {
    std::string eventId;
    if (!Common::SaveManager::TryGetString(EVENT_ID_ON_LAST_SCHEDULE_SAVE_KEY, eventId))
        return std::nullopt;
    return eventId;
}

void EventNewIsAvailableNotifConfig::SetEventIDOnLastSchedule(const std::string& eventId) {
    Common::SaveManager::SetString(EVENT_ID_ON_LAST_SCHEDULE_SAVE_KEY, eventId);
}

std::optional<std::string> EventNewIsAvailableNotifConfig::EditionToAnnounce(
    const Common::DateTime& scheduledDateTime) {
    const auto announced = EventIDOnLastSchedule();
    const auto& info = EventsManager::LastCurrentEventInfoResult().data;
    // With nothing saved yet, announced is empty and differs from any id, so the first edition
    // passes.
    if (info && !info->Joined && info->EventId != announced)
        return info->EventId;
    const auto incoming = EventsManager::IncomingEventId();
    const auto start = EventsManager::IncomingEventStartTime();
    if (!incoming || incoming == announced || !start)
        return std::nullopt;
    const Common::DateTime slot = scheduledDateTime.ToUniversalTime();
    // The window includes its start and excludes its end: for a start on day 1 at 00:00, slots up
    // to just before day 11 at 00:00 pass.
    if (slot >= *start && slot < *start + Common::TimeSpan::FromDays(ANNOUNCE_WINDOW_DAYS))
        return incoming;
    return std::nullopt;
}

bool EventNewIsAvailableNotifConfig::TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                                               Platform::LocalNotification& notification) {
    notification = {};
    // Cleared before any early return, so OnScheduled cannot save the edition of an earlier offer.
    offered_.reset();
    if (!EventsManager::IsEnabledAndUnlocked() || !EventsManager::Configs())
        return false;
    const auto edition = EditionToAnnounce(scheduledDateTime);
    if (!edition)
        return false;
    offered_ = edition;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

void EventNewIsAvailableNotifConfig::OnScheduled(const Common::DateTime&) {
    if (offered_)
        SetEventIDOnLastSchedule(*offered_);
    offered_.reset();
}

} // namespace Quorvanel::Zolto
