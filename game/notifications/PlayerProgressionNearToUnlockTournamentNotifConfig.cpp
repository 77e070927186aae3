/*
 * Measures the levels left before the tournament's unlock level and offers the reminder close to
 * it.
 */
#include "game/notifications/PlayerProgressionNearToUnlockTournamentNotifConfig.h"

#include "framework/progression/PlayerProgressionManager.h"
#include "game/tournament/TournamentManager.h"

#include <algorithm>
#include <string>

namespace Quorvanel::Zolto {

bool PlayerProgressionNearToUnlockTournamentNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    // An unlocked tournament ends the check whatever the level difference would be.
    if (TournamentManager::IsUnlocked())
        return false;
    const int difference =
        TournamentManager::UnlockAtXPLevel() - Common::PlayerProgressionManager::Instance().Level();
    // For unlock level 10, levels 8 and 9 pass; level 7 gives 3 and level 10 gives 0, so both
    // fail.
    if (difference < 1 || difference > 2)
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
