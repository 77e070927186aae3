/*
 * Turns a tester's click into TournamentManager::ForceBotPlayingNow, which throws before the
 * manager is initialized.
 */
#include "game/tournament/TournamentForceBotPlayingNowButtonHandler.h"

#include "game/tournament/TournamentManager.h"

namespace Quorvanel::Zolto {

void TournamentForceBotPlayingNowButtonHandler::OnTesterClick() { TournamentManager::ForceBotPlayingNow(); }

} // namespace Quorvanel::Zolto
