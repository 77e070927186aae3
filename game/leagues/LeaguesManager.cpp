#include "game/leagues/LeaguesManager.h"

#include "framework/configs/RemoteConfigManager.h"

namespace Quorvanel::Zolto {

BotDifficulty LeaguesManager::GetOpponentDifficulty() {
    return static_cast<BotDifficulty>(Common::RemoteConfigManager::GetInt("difficulty"));
}

} // namespace Quorvanel::Zolto
