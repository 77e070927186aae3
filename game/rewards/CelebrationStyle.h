#pragma once

#include "engine/ui/Color.h"
#include "game/presentation/UiTheme.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine {
class SceneObject;
class Text;
class Button;
} // namespace Engine

namespace Quorvanel::Zolto {

// The shared look of the end-of-match and level popups: a dimmed backdrop, a deep panel with a
// light rim, bold titles and the gold action button, over the game's theme (palette from `UiTheme`).
// Reference canvas 1080 x 1920.
class CelebrationStyle : public UiTheme {
public:
    // the popups' roles in the theme's palette
    static constexpr Engine::Color GoldText() { return Ink(); }
    static constexpr Engine::Color Panel() { return Deep(); }
    static constexpr Engine::Color PanelRim() { return Rim(); }
    static constexpr Engine::Color Win() { return Success(); }
    static constexpr Engine::Color Lose() { return Coral(); }

    // A full-size dark veil over what lies behind the popup.
    static void AddBackdrop(Engine::SceneObject* popup, float alpha = 0.72f);
    // A rounded panel with a rim, centred at `centre`; answers the panel's object.
    static Engine::SceneObject* AddPanel(Engine::SceneObject* parent, const std::string& name,
                                         glm::vec2 centre, glm::vec2 size, Engine::Color fill = Panel());
    static Engine::Text* AddLabel(Engine::SceneObject* parent, const std::string& name,
                                  const std::string& text, float fontSize, Engine::Color color,
                                  glm::vec2 centre, glm::vec2 size, bool bold = false);
    static Engine::Button* AddGoldButton(Engine::SceneObject* parent, const std::string& name,
                                         const std::string& label, glm::vec2 centre, glm::vec2 size,
                                         float fontSize = TITLE_SIZE);
    static Engine::Button* AddQuietButton(Engine::SceneObject* parent, const std::string& name,
                                          const std::string& label, glm::vec2 centre, glm::vec2 size,
                                          float fontSize = 56);
    // "Touch to continue" over the lower part of the popup: a wide, nearly clear touch target.
    static Engine::Button* AddContinueStrip(Engine::SceneObject* parent, glm::vec2 centre, glm::vec2 size);
};

} // namespace Quorvanel::Zolto
