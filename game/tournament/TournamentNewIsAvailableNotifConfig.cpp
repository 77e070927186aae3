/*
 * Puts the tournament's state in front of the base class's own check: the base decides only when
 * the feature is enabled and unlocked, no round still owes the player a reward, and the tournament
 * has started by the scheduled moment.
 */
#include "game/tournament/TournamentNewIsAvailableNotifConfig.h"

#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

bool TournamentNewIsAvailableNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    // Cleared first, so each early refusal leaves the caller an empty notification.
    notification = {};
    if (!TournamentManager::IsEnabled() || !TournamentManager::IsUnlocked())
        return false;
    TournamentRound round;
    if (TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round))
        return false;
    // Compared with the scheduled time, not the current one; a start exactly at that time passes.
    if (TournamentManager::GetStartDateTime() > scheduledDateTime)
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
