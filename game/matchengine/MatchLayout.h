/*
 * Gives the builders of the match screens one set of colours and one way to create and place
 * objects. Everything is static and keeps no state: the colours are compile-time constants, some
 * of them taken from UiTheme. The engine types are merely declared here, so code that uses the
 * members of a returned object has to include that type's own header.
 */
#pragma once

#include "engine/ui/Color.h"
#include "game/presentation/UiTheme.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class SceneObject;
class RectTransform;
class Text;
class Image;
class Button;
} // namespace Engine

namespace Quorvanel::Zolto {

// The match screens' palette and the layout helpers their template builders share.
struct MatchLayout {
    static constexpr Engine::Color PanelColor{0.07f, 0.16f, 0.22f, 0.92f};
    static constexpr Engine::Color PanelLightColor{0.12f, 0.25f, 0.33f, 1.0f};
    // Read from UiTheme, as are TextLight, Opponent and Player, so a change of the theme reaches
    // the match screens too.
    static constexpr Engine::Color Accent{UiTheme::Gold()};
    static constexpr Engine::Color AccentDark{0.85f, 0.45f, 0.05f, 1.0f};
    static constexpr Engine::Color TextLight{UiTheme::Snow()};
    static constexpr Engine::Color TextMuted{0.65f, 0.76f, 0.82f, 1.0f};
    static constexpr Engine::Color Opponent{UiTheme::Coral()};
    static constexpr Engine::Color Player{UiTheme::Jade()};

    // An object under the parent, anchored at a point of it (0..1) with a size and an offset.
    static Engine::RectTransform* Place(Engine::SceneObject* object, glm::vec2 anchor, glm::vec2 position,
                                        glm::vec2 size);
    // Anchor, position and size share one type, so swapping two of them still compiles; keep this
    // order.
    static Engine::SceneObject* Box(Engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size);
    static Engine::Image* Panel(Engine::SceneObject* parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 position, glm::vec2 size, Engine::Color color, float cornerRadius);
    static Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                               float fontSize, Engine::Color color, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size, bool bold = false);
    // The background comes before the text colour, and the compiler cannot tell them apart.
    static Engine::Button* Button(Engine::SceneObject* parent, const std::string& name,
                                  const std::string& label, Engine::Color background, Engine::Color textColor,
                                  float fontSize, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
};

} // namespace Quorvanel::Zolto
