/*
 * Ends a match with no meta-game above it by having the controller close it.
 */
#include "game/matchengine/MatchMetaGame.h"

#include "game/matchengine/GameController.h"

namespace Quorvanel::Zolto {

void MatchMetaGame::MatchEnded(GameController& controller) { controller.CloseMatch(); }

} // namespace Quorvanel::Zolto
