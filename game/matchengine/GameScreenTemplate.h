#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Zolto {

class GameScreen;

// The builder of the "GameScreen" template at the portrait reference size (1080 x 1920): top bar,
// opponent header and dice, the scorecard, the player's header, dice and roll button, and the match
// controller with its two sides wired to them.
struct GameScreenTemplate {
    static void Register();
    static Engine::SceneObject* Build(Engine::SceneObject* parent);
    // The match under a screen's root: top bar, sides, dice, scorecard and roll button, with the
    // controller ("GameController") wired to them, and the widgets installed for every match screen
    // (GameScreenWidgets). Without an opponent the match has the local side only. Answers the top bar's
    // settings button.
    static Engine::WeakRef<Engine::Button> BuildMatch(Engine::SceneObject* root, bool withOpponent);

    // The top bar under a match screen's root, and its free middle slot: a widget built under the bar
    // (the testers' button) is placed there, between the double crowns and the level.
    static constexpr const char* TOP_BAR_PATH = "TopBar";
    static void PlaceInTopBarSlot(Engine::SceneObject* widget);
};

} // namespace Quorvanel::Zolto
