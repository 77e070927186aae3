/*
 * Leaves the mission search to MissionNearToCompleteRule and passes on to the base class when it
 * finds one.
 */
#include "game/notifications/MissionNearToCompleteNotifConfig.h"

#include "game/notifications/MissionNearToCompleteRule.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

bool MissionNearToCompleteNotifConfig::TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                                                 Platform::LocalNotification& notification) {
    notification = {};
    // With true, a ratio held as 0.9f counts as reached; widened to double it would fall just
    // short.
    if (!MissionNearToCompleteRule::AnyMissionNear(scheduledDateTime, 0.9, true))
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
