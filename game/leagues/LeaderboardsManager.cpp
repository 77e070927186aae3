#include "game/leagues/LeaderboardsManager.h"

#include "game/app/ZoltoServer.h"

namespace Quorvanel::Zolto {

LeaderboardsManager& LeaderboardsManager::Instance() {
    static LeaderboardsManager instance;
    return instance;
}

int LeaderboardsManager::RegisterGame(const std::string& gameID, const PlayerState& player,
                                      const PlayerState& opponent) {
    ZoltoServer::RegisterGame(gameID, player, opponent);
    return 0;
}

} // namespace Quorvanel::Zolto
