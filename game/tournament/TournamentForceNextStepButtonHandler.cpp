/*
 * Turns a tester's click into TournamentManager::ForceNextStep, which throws before the manager is
 * initialized.
 */
#include "game/tournament/TournamentForceNextStepButtonHandler.h"

#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

void TournamentForceNextStepButtonHandler::OnTesterClick() { TournamentManager::ForceNextStep(); }

} // namespace Quorvanel::Zolto
