/*
 * Hands a tester's click over to DoubleCrownsPeriodManager, which holds the period's state itself.
 */
#include "game/leagues/LeagueSetBonusExpiredButtonHandler.h"

#include "game/leagues/DoubleCrownsPeriodManager.h"

namespace Quorvanel::Zolto {

void LeagueSetBonusExpiredButtonHandler::OnTesterClick() {
    DoubleCrownsPeriodManager::ForceEndOfDoubleCrownsPeriod();
}

} // namespace Quorvanel::Zolto
