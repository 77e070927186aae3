/*
 * Decides whether a reminder to collect a round's reward is valid. The base class is asked for the
 * notification only once the tournament is enabled and unlocked and the virtual RoundIsValid
 * accepts the first uncollected round; the final's class narrows that one test and inherits the
 * rest.
 */
#include "game/tournament/TournamentCollectRoundRewardNotifConfig.h"

#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

bool TournamentCollectRoundRewardNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    // Emptied first so that a refusal leaves no earlier notification behind.
    notification = {};
    if (!TournamentManager::IsEnabled() || !TournamentManager::IsUnlocked())
        return false;
    TournamentRound round;
    if (!TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round) || !RoundIsValid(round))
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

bool TournamentCollectRoundRewardNotifConfig::RoundIsValid(const IReadOnlyTournamentRound& round) const {
    return round.IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner() &&
           round.IsLocalUserAheadHisOpponent();
}

bool TournamentCollectFinalRoundRewardNotifConfig::RoundIsValid(const IReadOnlyTournamentRound& round) const {
    return round.Type() == TournamentRoundType::Final &&
           TournamentCollectRoundRewardNotifConfig::RoundIsValid(round);
}

} // namespace Quorvanel::Zolto
