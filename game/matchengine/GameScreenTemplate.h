#pragma once

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class GameScreen;

// The builder of the "GameScreen" template at the portrait reference size (1080 x 1920): top bar,
// opponent header and dice, the scorecard, the player's header, dice and roll button, and the match
// controller with its two sides wired to them.
struct GameScreenTemplate {
    static void Register();
    static Engine::SceneObject* Build(Engine::SceneObject* parent);
    // Fills a game screen's object: the match without an opponent side leaves the opponent's header, dice
    // and column out (tournament and solo matches).
    static void BuildContent(GameScreen& screen, bool withOpponent);
};

} // namespace Quorvanel::Zolto
