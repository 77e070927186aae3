/*
 * Passes a tester's click on to DoubleCrownsPeriodManager, keeping no state of its own.
 */
#include "game/leagues/LeagueSetBonusAvailableButtonHandler.h"

#include "game/leagues/DoubleCrownsPeriodManager.h"

namespace Quorvanel::Zolto {

void LeagueSetBonusAvailableButtonHandler::OnTesterClick() {
    DoubleCrownsPeriodManager::MakeDoubleCrownsPeriodReady();
}

} // namespace Quorvanel::Zolto
