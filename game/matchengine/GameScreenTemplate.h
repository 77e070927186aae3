#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"

#include <functional>

namespace Quorvanel::Zolto {

class GameScreen;

// The builder of the "GameScreen" template at the portrait reference size (1080 x 1920): top bar,
// opponent header and dice, the scorecard, the player's header, dice and roll button, and the match
// controller with its two sides wired to them.
struct GameScreenTemplate {
    static void Register();
    static Engine::SceneObject* Build(Engine::SceneObject* parent);
    // The match under a screen's root: top bar, sides, dice, scorecard and roll button, with the
    // controller ("GameController") wired to them. Without an opponent the match has the local side
    // only. Answers the top bar's settings button.
    static Engine::WeakRef<Engine::Button> BuildMatch(Engine::SceneObject* root, bool withOpponent);

    // An object the layers above the match add to every match's top bar (the testers' button): built
    // under the bar, placed in its free middle slot. None by default; an empty function removes it.
    using TopBarOverlay = std::function<Engine::SceneObject*(Engine::SceneObject* bar)>;
    static void SetTopBarOverlay(TopBarOverlay overlay);
};

} // namespace Quorvanel::Zolto
