#pragma once

#include "engine/core/Task.h"
#include "game/matchflow/MatchStart.h"

namespace Quorvanel::Zolto {

struct GameState;

// The leagues' steps before a league match (a Normal match with an opponent while the leagues are on);
// each does nothing for other matches.
struct LeagueMatchSteps {
    // A new double-crowns period is announced and the match waits for the popup to close.
    static Engine::Task<void> AnnounceDoubleCrownsPeriod(MatchStart& start);
    // The league's opponent: a recorded real game replayed under a derived name for NoAI, else the bot
    // of the league's difficulty.
    static Engine::Task<void> ChooseLeagueOpponent(MatchStart& start);

private:
    static void ReplayRecordedGame(GameController& controller, const GameState& recentGame,
                                   User& opponentUser);
};

} // namespace Quorvanel::Zolto
