#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Common {

// The look of the framework's dialog popups, the game's navy panel with its gold accent: a dimmed
// backdrop, a framed panel, a gold title, a line of content and pill buttons.
class PopupLook {
public:
    static constexpr Engine::Color ACCENT{1.0f, 0.76f, 0.16f, 1};
    static constexpr Engine::Color PANEL{0.07f, 0.1f, 0.28f, 1};
    static constexpr Engine::Color SECONDARY{0.24f, 0.35f, 0.62f, 1};
    static constexpr glm::vec2 PANEL_SIZE{860, 620};
    static constexpr float BUTTONS_Y = -170;

    // The backdrop over the whole popup and the framed panel at its middle.
    static void AddBackdropAndPanel(Engine::SceneObject* popup, glm::vec2 panelSize = PANEL_SIZE);
    static Engine::Text* AddTitle(Engine::SceneObject* popup, const std::string& text, float y);
    static Engine::Text* AddContent(Engine::SceneObject* popup, const std::string& text, float y);
    // A 320 x 120 button named `name` centred at (x, y), labelled `label`.
    static Engine::Button* AddButton(Engine::SceneObject* popup, const std::string& name,
                                     const std::string& label, Engine::Color background,
                                     Engine::Color textColor, glm::vec2 centre);
};

} // namespace Quorvanel::Common
