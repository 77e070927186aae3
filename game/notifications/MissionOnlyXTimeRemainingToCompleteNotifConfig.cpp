/*
 * Runs the shared mission search with a lower threshold and the double comparison, then defers to
 * the base class.
 */
#include "game/notifications/MissionOnlyXTimeRemainingToCompleteNotifConfig.h"

#include "game/notifications/MissionNearToCompleteRule.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

bool MissionOnlyXTimeRemainingToCompleteNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    // The ratio 0.8f widens to about 0.80000001, so a mission at exactly four fifths still passes.
    if (!MissionNearToCompleteRule::AnyMissionNear(scheduledDateTime, 0.8, false))
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
