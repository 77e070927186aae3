#pragma once

#include "game/matchflow/EndOfMatchNeighbours.h"

namespace Quorvanel::Zolto {

// What the match's end asks of the tournament and solo screens: the end-of-game popup of a tournament
// game, the end of a run of chained games, and new tournament and solo game screens.
class TournamentScreensNeighbours : public EndOfMatchNeighbours {
public:
    bool TournamentUnlockPopupAvailable() override { return true; }
    Engine::Task<std::optional<TournamentEndGameResult>> ShowTournamentEndGamePopup(
        GameController& controller, const TournamentRound& round) override;
    void NoLongerChainingGames() override;
    Engine::Task<bool> OpenTournamentGameScreen() override;
    Engine::Task<bool> OpenSoloGameScreen() override;
};

// Installs the tournament screens: their templates, the tournament page's content on the home screen, and
// the match end's neighbours above.
struct TournamentScreens {
    static void Install();
};

} // namespace Quorvanel::Zolto
