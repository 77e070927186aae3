#pragma once

#include "engine/ui/Color.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine {
class SceneObject;
class Text;
class Button;
} // namespace Engine

namespace Quorvanel::Zolto {

// The shared look of the end-of-match and level popups: a dimmed backdrop, a deep panel with a
// light rim, bold titles and the gold action button. Reference canvas 1080 x 1920.
class CelebrationStyle {
public:
    static constexpr Engine::Color Gold() { return {1.0f, 0.76f, 0.16f, 1}; }
    static constexpr Engine::Color GoldText() { return {0.25f, 0.12f, 0.0f, 1}; }
    static constexpr Engine::Color Panel() { return {0.07f, 0.16f, 0.3f, 1}; }
    static constexpr Engine::Color PanelRim() { return {0.35f, 0.62f, 0.95f, 1}; }
    static constexpr Engine::Color Inset() { return {0.04f, 0.1f, 0.2f, 1}; }
    static constexpr Engine::Color Soft() { return {0.78f, 0.86f, 0.96f, 1}; }
    static constexpr Engine::Color Win() { return {0.36f, 0.86f, 0.45f, 1}; }
    static constexpr Engine::Color Lose() { return {0.95f, 0.38f, 0.36f, 1}; }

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
                                         float fontSize = 64);
    static Engine::Button* AddQuietButton(Engine::SceneObject* parent, const std::string& name,
                                          const std::string& label, glm::vec2 centre, glm::vec2 size,
                                          float fontSize = 56);
    // "Touch to continue" over the lower part of the popup: a wide, nearly clear touch target.
    static Engine::Button* AddContinueStrip(Engine::SceneObject* parent, glm::vec2 centre, glm::vec2 size);
};

} // namespace Quorvanel::Zolto
