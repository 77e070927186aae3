#include "game/tournament/TournamentManager.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

bool TournamentManager::TryRegisterGame(const PlayerState& /*player*/) {
    Common::Log::Exception(Engine::Exception("No tournament has been started, cannot register game to it"));
    return false;
}

} // namespace Quorvanel::Zolto
