/*
 * Describes a round for analytics from the local user's side. GetRoundParameters fills a fresh or
 * recycled set step by step and returns early with what it has when there is no round or no local
 * user. It leaves the scores to UpdateMatchupParameters, which can also refresh a set already in
 * use after a game is registered.
 */
#include "game/tournament/TournamentAnalytics.h"

namespace Quorvanel::Zolto {

Common::AnalyticsParameters TournamentAnalytics::GetRoundParameters(const IReadOnlyTournamentRound* round,
                                                                    Common::AnalyticsParameters* reuse) {
    Common::AnalyticsParameters parameters =
        reuse != nullptr ? std::move(*reuse) : Common::AnalyticsParameters{};
    // A recycled set still carries its old keys; without the clear, a "success" from an ended
    // round would stay in the set of a round that is still open.
    parameters.clear();
    if (round == nullptr) {
        parameters[ROUND_TYPE_PARAM] = std::string("None");
        return parameters;
    }
    parameters[ROUND_TYPE_PARAM] = ToString(round->Type());
    const IReadOnlyTournamentUser* local = nullptr;
    if (!round->TryGetLocalUser(local))
        return parameters;
    UpdateMatchupParameters(*round, parameters);
    if (round->IsEndDateTimeReachedOrLocalUserMatchupHasScelledWinner())
        parameters[SUCCESS_PARAM] = round->IsLocalUserAheadHisOpponent();
    return parameters;
}

void TournamentAnalytics::UpdateMatchupParameters(const IReadOnlyTournamentRound& round,
                                                  Common::AnalyticsParameters& parameters) {
    const IReadOnlyTournamentMatchup* matchup = nullptr;
    if (!round.TryGetLocalUserMatchup(matchup))
        return;
    const IReadOnlyTournamentUser* local = nullptr;
    const IReadOnlyTournamentUser* opponent = nullptr;
    if (!matchup->TryGetLocalUserAndOpponent(local, opponent))
        return;
    parameters[PLAYER_PLAYED_GAME_AMOUNT_PARAM] = std::int64_t{local->PlayedGameAmount()};
    parameters[MATCHUP_PLAYER_SCORE_PARAM] = std::int64_t{local->TotalScore()};
    parameters[OPPONENT_PLAYED_GAME_AMOUNT_PARAM] = std::int64_t{opponent->PlayedGameAmount()};
    parameters[MATCHUP_OPPONENT_SCORE_PARAM] = std::int64_t{opponent->TotalScore()};
}

} // namespace Quorvanel::Zolto
