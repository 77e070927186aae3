#pragma once

#include "game/app/GameState.h"
#include "game/leagues/MyLeagueInformation.h"

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// What the league rules need of the league state that comes from the game server, whether it is read
// from the answer or from the save: the player's group and the recorded games that league matches
// replay. Pure: no clock, no save store, no log.
class LeagueStateValidator {
public:
    // The most crowns one match may win or lose in a league.
    static constexpr int MAX_CROWNS_PER_MATCH = 10'000;

    // The group's leagues count crowns within MAX_CROWNS_PER_MATCH, ask for no negative crowns or
    // group size, and the leaderboard holds no empty row. False and what is wrong otherwise.
    static bool IsUsable(const MyLeagueInformation& information, std::string& problem);

    // A whole game of its first player: the thirteen boxes, each once, each with at least one roll of
    // five faces from 1 to 6. A replay of anything less would run out of script before the match ends.
    static bool IsCompleteRecordedGame(const GameState& game, std::string& problem);

    // Leaves only the complete games, in their order; answers how many were dropped and why the first was.
    static std::size_t KeepCompleteRecordedGames(std::vector<GameState>& games, std::string& firstProblem);
};

} // namespace Quorvanel::Zolto
