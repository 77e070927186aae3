#pragma once

#include "engine/ui/Color.h"
#include "game/events/EventDesignResources.h"

#include <glm/vec2.hpp>

#include <string>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Quorvanel::Zolto {

class SimpleAvatarView;
class SimpleDiceSkinView;

// The shared look and placing helpers of the event screens.
struct EventViewKit {
    static constexpr float ROW_WIDTH = 920;
    static constexpr float ROW_HEIGHT = 120;
    static constexpr float ROW_SPACING = 12;

    static constexpr Engine::Color Deep() { return {0.16f, 0.07f, 0.32f, 1}; }
    static constexpr Engine::Color Card() { return {0.27f, 0.14f, 0.5f, 1}; }
    static constexpr Engine::Color Local() { return {0.2f, 0.55f, 0.95f, 1}; }
    static constexpr Engine::Color Gold() { return {1.0f, 0.76f, 0.16f, 1}; }
    static constexpr Engine::Color Soft() { return {0.88f, 0.82f, 1.0f, 1}; }
    static constexpr Engine::Color Play() { return {0.24f, 0.8f, 0.4f, 1}; }
    static constexpr Engine::Color Muted() { return {0.45f, 0.42f, 0.52f, 1}; }

    static Engine::SceneObject* Box(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                    glm::vec2 size);
    static Engine::Image* Panel(Engine::SceneObject* parent, const std::string& name, glm::vec2 centre,
                                glm::vec2 size, Engine::Color color, float corner = 0);
    // The text is the holder's child "Text".
    static Engine::Text* Label(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                               float fontSize, Engine::Color color, glm::vec2 centre, glm::vec2 size,
                               bool bold = false);
    static Engine::Button* Button(Engine::SceneObject* parent, const std::string& name,
                                  const std::string& label, Engine::Color background, glm::vec2 centre,
                                  glm::vec2 size, float fontSize = 44);
    // A round avatar image in a ring.
    static Engine::Image* Avatar(Engine::SceneObject* parent, glm::vec2 centre, float size);
    // A die in a dice skin, and an avatar, by id (their views).
    static SimpleDiceSkinView* DiceSkinView(Engine::SceneObject* parent, const std::string& name,
                                            glm::vec2 centre, float size);
    static SimpleAvatarView* AvatarView(Engine::SceneObject* parent, const std::string& name,
                                        glm::vec2 centre, float size);
    // The backdrop and the panel of an event popup, in the event's design: the dimmed screen shows the
    // event's Background image faintly, the panel takes the event's dark colour and a header stripe
    // the event's Header image.
    static Engine::SceneObject* PopupPanel(Engine::SceneObject* root, glm::vec2 size);
    // The event's colour of `type` on the graphic (the image's authored colour without an edition;
    // a text keeps its own then).
    static void Dress(Engine::Image& image, EventColorType type);
    static void Dress(Engine::Text& text, EventColorType type);
    // The event's inline icon set for the event point in the text.
    static void DressEventPointIcons(Engine::Text& text);
};

} // namespace Quorvanel::Zolto
