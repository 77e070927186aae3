#pragma once

#include "game/match/GameMode.h"
#include "game/match/User.h"

#include <chrono>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

class GameController;
class PlayerController;

// What the presentation of a finished match shows, taken from its controller when the books close,
// so the end popup and the steps after it can run when the controller is gone (the congratulations of
// the last level route home before the end popup).
struct EndOfMatchOutcome {
    struct Side {
        User user;
        bool isLocalPlayer = false;
        int score = 0;
        bool isWinner = false;
    };

    Side player;
    // Absent without opponent (solo, tournament and tutorial matches).
    std::optional<Side> opponent;
    GameMode gameMode = GameMode::Normal;
    bool isTutorial = false;
    bool isLeagues = false;
    bool isVersus = false;
    std::string gameID;
    std::optional<std::chrono::system_clock::time_point> startTime;

    static EndOfMatchOutcome Of(const GameController& controller);
    static Side SideOf(const PlayerController& side);
};

} // namespace Quorvanel::Zolto
