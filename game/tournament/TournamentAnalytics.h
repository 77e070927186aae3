#pragma once

#include "framework/analytics/AnalyticsManager.h"
#include "game/tournament/IReadOnlyTournamentRound.h"

namespace Quorvanel::Zolto {

// The analytics names of the tournament and the parameters that describe a round from the local user's side.
class TournamentAnalytics {
public:
    static constexpr const char* ROUND_START_EVENT_NAME = "RoundStart";
    static constexpr const char* ROUND_ENDED_EVENT_NAME = "RoundEnded";
    static constexpr const char* ROUND_TYPE_PARAM = "round_type";
    static constexpr const char* PLAYER_PLAYED_GAME_AMOUNT_PARAM = "player_game_amount";
    static constexpr const char* OPPONENT_PLAYED_GAME_AMOUNT_PARAM = "opponent_game_amount";
    static constexpr const char* MATCHUP_PLAYER_SCORE_PARAM = "matchup_player_score";
    static constexpr const char* MATCHUP_OPPONENT_SCORE_PARAM = "matchup_opponent_score";
    static constexpr const char* SUCCESS_PARAM = "success";

    // "round_type" ("None" without a round); with a local user the game amounts and totals of both sides,
    // and "success" once the round is ended or sealed. The set to reuse is emptied first.
    static Common::AnalyticsParameters GetRoundParameters(const IReadOnlyTournamentRound* round,
                                                          Common::AnalyticsParameters* reuse = nullptr);
    // Refreshes the game amounts and totals of the local matchup in the set; nothing without one.
    static void UpdateMatchupParameters(const IReadOnlyTournamentRound& round,
                                        Common::AnalyticsParameters& parameters);
};

} // namespace Quorvanel::Zolto
