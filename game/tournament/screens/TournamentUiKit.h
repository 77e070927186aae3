#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "game/presentation/UiTheme.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class ChestView;
class TournamentChestButtonHandler;

// The tournament screens' own pieces over the game's theme, whose palette and builders it takes.
struct TournamentUiKit : UiTheme {
    static inline const Common::TemplateKey CHECKBOX_TEMPLATE{"TournamentProgressCheckbox"};

    // the versus screens' side of the opponent
    static constexpr Engine::Color Opponent() { return Coral(); }

    // A chest drawn from panels (body, lid, glow) with its closed, opened and opening looks.
    static ChestView* Chest(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                            float size);
    // A touch area over a chest that opens, on a tap, a small panel with the rewards the chest holds
    // (centred at `panelCentre` of the area); any press closes it.
    static TournamentChestButtonHandler* ChestButton(Engine::SceneObject* parent, const std::string& name,
                                                     glm::vec2 centre, glm::vec2 size, glm::vec2 panelCentre,
                                                     glm::vec2 panelSize);
    // The templates the chest buttons' panels fill: one reward, and the plus between two.
    static void RegisterRewardTemplates();
    // A round avatar disc with a ring of the given colour; the avatar image is returned.
    static Engine::Image* Avatar(Engine::SceneObject* parent, glm::vec2 centre, float size,
                                 Engine::Color ring);
    // The game checkbox template: a dim disc, a gold ring while current, a green disc once done.
    static void RegisterCheckboxTemplate();
};

} // namespace Quorvanel::Zolto
