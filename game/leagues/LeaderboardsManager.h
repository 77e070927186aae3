#pragma once

#include "game/match/PlayerState.h"

#include <string>

namespace Quorvanel::Zolto {

// The league and global leaderboards. Until they exist a finished game adds no points, but it is
// still queued with the game server client so that no game is lost.
class LeaderboardsManager {
public:
    static LeaderboardsManager& Instance();

    // Queues the finished game and answers the points it added (0 for now).
    int RegisterGame(const std::string& gameID, const PlayerState& player, const PlayerState& opponent);
};

} // namespace Quorvanel::Zolto
