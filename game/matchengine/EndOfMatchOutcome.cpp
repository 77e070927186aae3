/*
 * Reads the result of a match from the controller and its sides into one plain struct. The winner
 * flags must be set before this runs, which CloseMatch does ahead of raising the end event.
 */
#include "game/matchengine/EndOfMatchOutcome.h"

#include "game/matchengine/GameController.h"
#include "game/matchengine/PlayerController.h"

namespace Quorvanel::Zolto {

EndOfMatchOutcome::Side EndOfMatchOutcome::SideOf(const PlayerController& side) {
    return {side.GetUser(), side.IsLocalPlayer(), side.GetScore(), side.IsWinner()};
}

EndOfMatchOutcome EndOfMatchOutcome::Of(const GameController& controller) {
    EndOfMatchOutcome outcome;
    // The player must exist; without an opponent that side of the outcome stays empty.
    outcome.player = SideOf(*controller.Player());
    if (controller.opponent != nullptr)
        outcome.opponent = SideOf(*controller.opponent);
    outcome.gameMode = controller.GetGameMode();
    outcome.isTutorial = controller.IsTutorial();
    outcome.isLeagues = controller.IsLeagues();
    outcome.isVersus = controller.IsVersus();
    outcome.gameID = controller.GameID().value_or("");
    outcome.startTime = controller.StartTime();
    return outcome;
}

} // namespace Quorvanel::Zolto
