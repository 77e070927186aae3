#pragma once

#include "engine/ui/Color.h"
#include "game/events/EventDesignResources.h"
#include "game/presentation/UiTheme.h"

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

// The event screens' own look over the game's theme (palette and builders from `UiTheme`): the events'
// violet roles, their button, avatar and dice views, and the dressing in the running event's design.
struct EventViewKit : UiTheme {
    static constexpr float ROW_WIDTH = 920;
    static constexpr float ROW_HEIGHT = 120;
    static constexpr float ROW_SPACING = 12;

    static constexpr Engine::Color Deep() { return VioletDeep(); }
    static constexpr Engine::Color Card() { return Violet(); }
    static constexpr Engine::Color Local() { return Accent(); }
    static constexpr Engine::Color Soft() { return Lavender(); }
    static constexpr Engine::Color Play() { return Success(); }

    // White text on the background.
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
