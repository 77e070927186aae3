#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/match/GameMode.h"

namespace Quorvanel::Zolto {

// Testers' tool: drops the saved running match of its mode and opens a new game screen of that mode
// (versus, tournament or solo). Shown only while such a match is saved.
class RestartGameButtonHandler : public Engine::Component {
public:
    static constexpr const char* GAME_SCREEN_TEMPLATE = "GameScreen";
    static constexpr const char* TOURNAMENT_GAME_SCREEN_TEMPLATE = "TournamentGameScreen";
    static constexpr const char* SOLO_GAME_SCREEN_TEMPLATE = "SoloGameScreen";

    // The game screen template that plays a match of the mode.
    static const char* ScreenTemplateOf(GameMode mode);

    GameMode gameMode = GameMode::Normal;

    void Start() override;

private:
    [[nodiscard]] Engine::Task<void> Restart();

    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
