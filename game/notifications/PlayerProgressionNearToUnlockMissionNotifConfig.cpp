/*
 * Measures how many levels the player is below the mission unlock level and offers the reminder
 * just before it.
 */
#include "game/notifications/PlayerProgressionNearToUnlockMissionNotifConfig.h"

#include "framework/missions/MissionsManager.h"
#include "framework/progression/PlayerProgressionManager.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

bool PlayerProgressionNearToUnlockMissionNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    // Disabled missions end the check before the manager instance is asked for its unlock level.
    if (!Common::MissionsManager::AreMissionEnabled())
        return false;
    const int difference = Common::MissionsManager::Instance().PlayerLevelToUnlockMission() -
                           Common::PlayerProgressionManager::Instance().Level();
    // For unlock level 5, levels 3 and 4 pass; level 2 is too far away, and level 5 gives 0.
    if (difference < 1 || difference > 2)
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
