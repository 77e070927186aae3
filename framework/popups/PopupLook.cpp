/*
 * Gives popups a common look by adding styled elements to the object passed in. Elements are
 * stacked in the order they are added, so the backdrop and panel have to come before the title,
 * content and buttons. Positions and the panel size come from the caller, while text and button
 * sizes are fixed here.
 */
#include "framework/popups/PopupLook.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"

namespace Quorvanel::Common {

namespace {

constexpr Engine::Color VEIL{0, 0, 0, 0.6f};
constexpr Engine::Color PANEL_EDGE{0.35f, 0.55f, 0.95f, 1};
constexpr float PANEL_CORNER = 44;
constexpr float EDGE = 8;
constexpr glm::vec2 BUTTON_SIZE{320, 120};

} // namespace

void PopupLook::AddBackdropAndPanel(Engine::SceneObject* popup, glm::vec2 panelSize) {
    Engine::UIFactory::AddImage(popup, VEIL);
    // The border is a larger box behind the panel, EDGE wider on each side: an 800 by 600 panel
    // gets an 816 by 616 box. Its corner radius grows by the same 8, from 44 to 52, so the border
    // keeps an even width around the corners.
    Engine::UIFactory::CreateBox(popup, "PanelEdge", {0, 20}, panelSize + glm::vec2(2 * EDGE), PANEL_EDGE,
                                 PANEL_CORNER + EDGE);
    Engine::UIFactory::CreateBox(popup, "Panel", {0, 20}, panelSize, PANEL, PANEL_CORNER);
}

Engine::Text* PopupLook::AddTitle(Engine::SceneObject* popup, const std::string& text, float y) {
    auto* title = Engine::UIFactory::AddText(popup, "Title", text, 60, ACCENT);
    title->fontStyle = Engine::FontStyle::Bold;
    Engine::UIFactory::PlaceCentered(&title->Owner(), {0, y}, {800, 110});
    return title;
}

Engine::Text* PopupLook::AddContent(Engine::SceneObject* popup, const std::string& text, float y) {
    auto* content = Engine::UIFactory::AddText(popup, "Content", text, 42, Engine::Color::White());
    Engine::UIFactory::PlaceCentered(&content->Owner(), {0, y}, {760, 200});
    return content;
}

Engine::Button* PopupLook::AddButton(Engine::SceneObject* popup, const std::string& name,
                                     const std::string& label, Engine::Color background,
                                     Engine::Color textColor, glm::vec2 centre) {
    auto* button = Engine::UIFactory::CreateButton(popup, name, label, background, textColor, 48);
    Engine::UIFactory::PlaceCentered(&button->Owner(), centre, BUTTON_SIZE);
    return button;
}

} // namespace Quorvanel::Common
