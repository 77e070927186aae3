/*
 * Checks the tournament, the player's round and the time left, then takes the first final reward
 * that is a locked cosmetic with a theme.
 */
#include "game/notifications/CollectionOnlyXTimeRemainingToGetFromTournamentNotifConfig.h"

#include "game/notifications/CollectionNotifRules.h"
#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

bool CollectionOnlyXTimeRemainingToGetFromTournamentNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    if (!TournamentManager::IsUnlocked())
        return false;
    TournamentRound round;
    if (!TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round))
        return false;
    const IReadOnlyTournamentUser* player = nullptr;
    // The pointer is tested before it is dereferenced, and a player with no game played in the
    // round gets no reminder.
    if (!round.TryGetLocalUser(player) || player == nullptr || player->PlayedGameAmount() < 1)
        return false;
    // For a slot at 12:00, a round ending at 12:31 passes and one ending at exactly 12:30 does
    // not.
    if (!(round.EndDateTime() > scheduledDateTime + Common::TimeSpan::FromMinutes(30)))
        return false;
    for (const auto& reward : TournamentManager::GetFinalRewards()) {
        const auto theme = CollectionNotifRules::ThemeOfMissingCosmetic(reward);
        if (!theme)
            continue;
        SetParameter("THEME", CollectionNotifRules::LocalizedThemeName(*theme));
        return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
    }
    return false;
}

} // namespace Quorvanel::Zolto
