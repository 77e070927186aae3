#pragma once

#include "engine/scene/WeakRef.h"
#include "game/match/User.h"
#include "game/matchengine/GameController.h"
#include "game/matchengine/MatchMetaGame.h"

#include <string>

namespace Quorvanel::Zolto {

// What the steps before a new match's first turn share: the match, the opponent being chosen (only
// during the opponent choice) and the XP bonus the match will play with.
struct MatchStart {
    explicit MatchStart(GameController& match) : controller(&match) {}

    Engine::WeakRef<GameController> controller;
    User* opponentUser = nullptr;
    std::string xpBonus = MatchMetaGame::NO_XP_BONUS;

    // False once the match's screen is gone.
    bool Alive() const { return static_cast<bool>(controller); }
};

} // namespace Quorvanel::Zolto
