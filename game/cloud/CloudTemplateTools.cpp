/*
 * Wraps the UI factory so that popups can be assembled from a few ready-placed pieces. AddCard
 * comes first, and the card it returns can serve as the parent for labels and buttons, each
 * created by the factory and then positioned by its centre.
 */
#include "game/cloud/CloudTemplateTools.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto::CloudTemplateTools {

// The veil is put on the popup object itself and the card is a child of it, so content added to
// the card sits above the backdrop.
Engine::SceneObject* AddCard(Engine::SceneObject* popup, glm::vec2 size) {
    Engine::UIFactory::AddImage(popup, UiTheme::Veil());
    auto* card = Engine::UIFactory::CreateObject("Card", popup);
    Engine::UIFactory::AddImage(card, CARD, 36);
    Engine::UIFactory::PlaceCentered(card, {0, 0}, size);
    return card;
}

Engine::Text* AddLabel(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                       float fontSize, glm::vec2 centre, glm::vec2 size, Engine::Color color) {
    auto* label = Engine::UIFactory::AddText(parent, name, text, fontSize, color);
    Engine::UIFactory::PlaceCentered(label, centre, size);
    return label;
}

Engine::Button* AddButton(Engine::SceneObject* parent, const std::string& name, const std::string& label,
                          Engine::Color background, Engine::Color textColor, glm::vec2 centre, glm::vec2 size,
                          float fontSize) {
    auto* button = Engine::UIFactory::CreateButton(parent, name, label, background, textColor, fontSize);
    Engine::UIFactory::PlaceCentered(button, centre, size);
    return button;
}

} // namespace Quorvanel::Zolto::CloudTemplateTools
