#pragma once

#include "game/bots/BotDifficulty.h"

#include <string>

namespace Quorvanel::Zolto {

struct GameState;

// The leagues. They stay switched off until their settings exist: no league opponent, no recorded
// real games, and the versus bot plays at the remote "difficulty".
class LeaguesManager {
public:
    struct LeagueSetting {
        std::string id;
    };

    static bool Enabled() { return false; }
    static LeagueSetting CurrentLeague() { return {}; }
    // The opponent difficulty of the player's league; without leagues, the remote "difficulty".
    static BotDifficulty GetOpponentDifficulty();
};

} // namespace Quorvanel::Zolto
