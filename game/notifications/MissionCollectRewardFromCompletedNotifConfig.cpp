/*
 * Searches the visible missions for one whose status is Completed and, if there is one, hands over
 * to the base class.
 */
#include "game/notifications/MissionCollectRewardFromCompletedNotifConfig.h"

#include "framework/missions/MissionController.h"
#include "framework/missions/MissionsManager.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

bool MissionCollectRewardFromCompletedNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    auto& missions = Common::MissionsManager::Instance();
    if (!missions.AreMissionsAvailable())
        return false;
    // Kept in a local so that begin() and end() below belong to the same container.
    const auto visible = missions.VisibleMissionControllers();
    // none_of is true for an empty range, so having no visible mission also returns false.
    if (std::none_of(visible.begin(), visible.end(), [](const auto& mission) {
            return mission->Status() == Common::MissionStatus::Completed;
        }))
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
