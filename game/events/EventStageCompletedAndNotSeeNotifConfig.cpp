/*
 * Offers the notification when the stage index in the last fetched information differs from the
 * one saved as seen. It reads stored state and fetches nothing; without a saved progression there
 * is nothing to compare, so it declines.
 */
#include "game/events/EventStageCompletedAndNotSeeNotifConfig.h"

#include "game/events/EventsManager.h"

namespace Quorvanel::Zolto {

bool EventStageCompletedAndNotSeeNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    if (!EventsManager::IsEnabledAndUnlocked())
        return false;
    const auto& info = EventsManager::LastCurrentEventInfoResult().data;
    const auto seen = EventsManager::PreviousSeenProgression();
    if (!info || !info->Joined || !seen || info->GetCurrentOrLastStageIndex() == seen->PreviousSeenStageIndex)
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
