#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "framework/tools/TemplateKey.h"
#include "game/match/GameMode.h"

namespace Quorvanel::Zolto {

// Testers' tool: drops the saved running match of its mode and opens a new game screen of that mode
// (versus, tournament or solo). Shown only while such a match is saved.
class RestartGameButtonHandler : public Engine::Component {
public:
    static inline const Common::TemplateKey GAME_SCREEN_TEMPLATE{"GameScreen"};
    static inline const Common::TemplateKey TOURNAMENT_GAME_SCREEN_TEMPLATE{"TournamentGameScreen"};
    static inline const Common::TemplateKey SOLO_GAME_SCREEN_TEMPLATE{"SoloGameScreen"};

    // The game screen template that plays a match of the mode.
    static const Common::TemplateKey& ScreenTemplateOf(GameMode mode);

    GameMode gameMode = GameMode::Normal;

    void Start() override;

private:
    [[nodiscard]] Engine::Task<void> Restart();

    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
