#pragma once

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// The builder of the "GameScreen" template at the portrait reference size (1080 x 1920): top bar,
// opponent header and dice, the scorecard, the player's header, dice and roll button, and the match
// controller with its two sides wired to them.
struct GameScreenTemplate {
    static void Register();
    static Engine::SceneObject* Build(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
