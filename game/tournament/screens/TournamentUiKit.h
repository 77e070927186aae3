#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class ChestView;
class TournamentChestButtonHandler;

// The shared look of the tournament screens, laid out for the 1080 x 1920 reference of the UI root:
// colours and the few builders every tournament template uses.
struct TournamentUiKit {
    static constexpr const char* CHECKBOX_TEMPLATE = "TournamentProgressCheckbox";

    static Engine::Color Navy() { return {0.07f, 0.10f, 0.28f, 1.0f}; }
    static Engine::Color Card() { return {0.13f, 0.18f, 0.45f, 1.0f}; }
    static Engine::Color CardDark() { return {0.09f, 0.13f, 0.36f, 1.0f}; }
    static Engine::Color Gold() { return {1.0f, 0.76f, 0.16f, 1.0f}; }
    static Engine::Color Pale() { return {0.82f, 0.87f, 1.0f, 1.0f}; }
    static Engine::Color Player() { return {0.25f, 0.72f, 1.0f, 1.0f}; }
    static Engine::Color Opponent() { return {1.0f, 0.36f, 0.42f, 1.0f}; }
    static Engine::Color Success() { return {0.24f, 0.80f, 0.40f, 1.0f}; }
    static Engine::Color Ink() { return {0.25f, 0.12f, 0.0f, 1.0f}; }

    // An object centred at `centre` of its parent's middle, with a rounded panel when the colour is not
    // clear.
    static Engine::SceneObject* Box(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                    glm::vec2 size);
    static Engine::Image* Panel(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                glm::vec2 size, Engine::Color color, float corner = 0.0f);
    static Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                               float fontSize, Engine::Color color, glm::vec2 centre, glm::vec2 size,
                               bool bold = false);
    static Engine::Button* Button(Engine::SceneObject* parent, const std::string& name,
                                  const std::string& label, Engine::Color background, Engine::Color textColor,
                                  float fontSize, glm::vec2 centre, glm::vec2 size);
    // A horizontal bar filled from the left: the track under it and the fill image returned.
    static Engine::Image* Bar(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                              glm::vec2 size, Engine::Color fill);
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
