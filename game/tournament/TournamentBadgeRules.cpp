/*
 * Decides when the player is called back to the tournament, from the unlock test, a round fetched
 * from TournamentManager and the player's place in his matchup. Each rule works on its own copy of
 * the round, but fetching it runs the manager's update first, so asking for a badge can open or
 * close a round. Both badges end in the same PlayerIsCalledToPlay test, while the tooltip compares
 * the opponent's total with the last seen one.
 */
#include "game/tournament/TournamentBadgeRules.h"

#include "game/tournament/IReadOnlyTournamentMatchup.h"
#include "game/tournament/IReadOnlyTournamentUser.h"
#include "game/tournament/TournamentManager.h"
#include "game/tournament/TournamentRound.h"

namespace Quorvanel::Zolto {

namespace {

// Not started, or behind with games left; false without the player's matchup.
bool PlayerIsCalledToPlay(const TournamentRound& round) {
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    const IReadOnlyTournamentUser* local = nullptr;
    if (!round.TryGetLocalUserMatchup(matchup) || matchup == nullptr || !matchup->TryGetLocalUser(local) ||
        local == nullptr)
        return false;
    if (local->PlayedGameAmount() == 0)
        return true;
    // Being level is enough to stay quiet: 30 against 30 gives false even with games left, while
    // 29 against 30 goes on to the game count.
    if (local->TotalScore() >= matchup->GetNonLocalUser().TotalScore())
        return false;
    return local->PlayedGameAmount() < round.RoundSettings().GameAmount;
}

} // namespace

bool TournamentBadgeRules::TournamentBadgeIsDue() {
    TournamentRound round;
    // The unlock test comes first so that a locked tournament is not updated by the query after
    // it.
    if (!TournamentManager::IsUnlocked() ||
        !TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round))
        return false;
    if (!round.PreviousSeenValueIsUpToDate())
        return true;
    if (round.IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner() && !round.RewardsHasBeenCollected())
        return true;
    return PlayerIsCalledToPlay(round);
}

bool TournamentBadgeRules::PlayBadgeIsDue() {
    TournamentRound round;
    if (!TournamentManager::IsUnlocked() ||
        !TournamentManager::TryGetRound(TournamentManager::GetCurrentRoundType(), round))
        return false;
    return PlayerIsCalledToPlay(round);
}

std::optional<std::string> TournamentBadgeRules::OpponentTooltipKey() {
    TournamentRound round;
    if (!TournamentManager::IsUnlocked() || TournamentManager::BotPlayingAhead() ||
        !TournamentManager::TryGetFirstRoundWithPlayerWithoutCollectedReward(round) ||
        round.Type() == TournamentRoundType::Qualification)
        return std::nullopt;
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    if (!round.TryGetLocalUserMatchup(matchup) || matchup == nullptr)
        return std::nullopt;
    const IReadOnlyTournamentUser& opponent = matchup->GetNonLocalUser();
    if (opponent.PreviousSeenScore() == opponent.TotalScore())
        return std::nullopt;
    const IReadOnlyTournamentUser* local = nullptr;
    if (matchup->TryGetLocalUser(local) && local != nullptr && local->TotalScore() < opponent.TotalScore())
        return std::string(OPPOSANT_TAKE_LEAD_KEY);
    return std::string(OPPOSANT_PLAY_KEY);
}

} // namespace Quorvanel::Zolto
