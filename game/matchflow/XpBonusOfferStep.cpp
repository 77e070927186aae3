/*
 * Offers the bonus popup, stores its answer in the match start and waits for the flight into the
 * top bar; modes without an offer finish at once with no bonus.
 */
#include "game/matchflow/XpBonusOfferStep.h"

#include "game/home/XpBonusManager.h"
#include "game/matchengine/GameController.h"
#include "game/matchflow/XpBonusTopBarFlight.h"

namespace Quorvanel::Zolto {

Engine::Task<void> XpBonusOfferStep::Run(MatchStart& start) {
    GameController& controller = *start.controller;
    const GameMode mode = controller.GetGameMode();
    if (!(controller.IsVersus() || controller.IsLeagues() || mode == GameMode::Solo)) {
        start.xpBonus = MatchMetaGame::NO_XP_BONUS;
        co_return;
    }
    const auto offer = co_await XpBonusManager::TryShowXpBonusPopup(mode);
    // The match may have gone while the popup was open; start.xpBonus is then left as it was.
    if (!start.Alive())
        co_return;
    start.xpBonus = offer.xpMultiplier;
    if (XpBonusManager::displayConfig().reRollEnabled) {
        co_await XpBonusTopBarFlight::MoveDisplay(start.xpBonus);
    } else {
        co_await XpBonusTopBarFlight::MoveParticles(start.xpBonus);
    }
}

} // namespace Quorvanel::Zolto
