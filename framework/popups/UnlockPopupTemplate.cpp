#include "framework/popups/UnlockPopupTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"

namespace Quorvanel::Common {

namespace {

// The game's navy panel and gold accent, as its other popups draw them.
constexpr Engine::Color VEIL{0, 0, 0, 0.6f};
constexpr Engine::Color PANEL_EDGE{0.35f, 0.55f, 0.95f, 1};
constexpr Engine::Color PANEL{0.07f, 0.1f, 0.28f, 1};
constexpr Engine::Color ACCENT{1.0f, 0.76f, 0.16f, 1};
constexpr Engine::Color SECONDARY{0.24f, 0.35f, 0.62f, 1};
constexpr glm::vec2 PANEL_SIZE{860, 620};
constexpr float PANEL_CORNER = 44;
constexpr float EDGE = 8;
constexpr glm::vec2 BUTTON_SIZE{320, 120};
constexpr float BUTTONS_Y = -170;

void AddPanel(Engine::SceneObject* popup) {
    Engine::UIFactory::CreateBox(popup, "PanelEdge", {0, 20}, PANEL_SIZE + glm::vec2(2 * EDGE), PANEL_EDGE,
                                 PANEL_CORNER + EDGE);
    Engine::UIFactory::CreateBox(popup, "Panel", {0, 20}, PANEL_SIZE, PANEL, PANEL_CORNER);
}

Engine::Button* AddButton(Engine::SceneObject* popup, const char* name, Engine::Color background,
                          Engine::Color textColor, float x) {
    auto* button = Engine::UIFactory::CreateButton(popup, name, name, background, textColor, 48);
    LocalizedText::Localize(button, std::string("UnlockPopup/") + name);
    Engine::UIFactory::PlaceCentered(&button->Owner(), {x, BUTTONS_Y}, BUTTON_SIZE);
    return button;
}

} // namespace

Engine::SceneObject* UnlockPopupTemplate::Build(const char* templatePath, Engine::SceneObject* parent,
                                                Texts texts, bool withViewButton) {
    auto* popup = UITemplates::BeginElement<UnlockPopup>(templatePath, parent, UIElementAnimations::Popup());
    Engine::UIFactory::AddImage(&popup->Owner(), VEIL);
    AddPanel(&popup->Owner());
    auto* title = LocalizedText::Localize(
        Engine::UIFactory::AddText(&popup->Owner(), "Title", texts.title, 60, ACCENT), texts.titleTerm);
    title->fontStyle = Engine::FontStyle::Bold;
    Engine::UIFactory::PlaceCentered(&title->Owner(), {0, 220}, {800, 110});
    auto* content = LocalizedText::Localize(
        Engine::UIFactory::AddText(&popup->Owner(), "Content", texts.content, 42, Engine::Color::White()),
        texts.contentTerm);
    Engine::UIFactory::PlaceCentered(&content->Owner(), {0, 50}, {760, 200});
    const float laterX = withViewButton ? 180.0f : 0.0f;
    if (withViewButton)
        popup->viewButton =
            Engine::WeakRef<Engine::Button>(AddButton(&popup->Owner(), "View", ACCENT, PANEL, -180));
    popup->closeButton = Engine::WeakRef<Engine::Button>(
        AddButton(&popup->Owner(), "Later", SECONDARY, Engine::Color::White(), laterX));
    return UITemplates::Finish(popup);
}

} // namespace Quorvanel::Common
