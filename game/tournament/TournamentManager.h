#pragma once

#include "game/match/PlayerState.h"

namespace Quorvanel::Zolto {

// The tournament run on the device. None is ever started yet, so no tournament game registers.
class TournamentManager {
public:
    // Records the match in the running tournament; without one, logs and answers false.
    static bool TryRegisterGame(const PlayerState& player);
    static bool IsUnlocked() { return false; }
};

} // namespace Quorvanel::Zolto
