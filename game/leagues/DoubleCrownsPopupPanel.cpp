/*
 * Builds the backdrop, card and title under the popup's object and hands back the card, so the
 * caller's own content lands inside it and is centred on it.
 */
#include "game/leagues/DoubleCrownsPopupPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "game/presentation/UiTheme.h"

namespace Quorvanel::Zolto {

Engine::SceneObject* DoubleCrownsPopupPanel::Add(Engine::SceneObject* popup, glm::vec2 cardSize,
                                                 const std::string& titleTerm, const std::string& title,
                                                 float titleFontSize, float titleCentreY) {
    Engine::UIFactory::AddImage(popup, UiTheme::Veil());
    auto* panel = Engine::UIFactory::CreateObject("Panel", popup);
    // The card goes in after the full veil, and the title and the returned object hang under it,
    // so their positions count from its centre.
    Engine::UIFactory::PlaceCentered(Engine::UIFactory::AddImage(panel, UiTheme::Deep(), 48), {0, 0},
                                     cardSize);
    auto* text = Common::LocalizedText::Localize(
        Engine::UIFactory::AddText(panel, "Title", title, titleFontSize, Engine::Color::White()), titleTerm);
    Engine::UIFactory::PlaceCentered(text, {0, titleCentreY}, {760, 120});
    return panel;
}

} // namespace Quorvanel::Zolto
