/*
 * Builds an unlock popup from the shared look, localises its texts and hands its buttons to the
 * UnlockPopup component.
 */
#include "framework/popups/UnlockPopupTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupLook.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"

namespace Quorvanel::Common {
namespace {

// One name serves three times: "View" is the object's name, the label before localisation and the
// end of the term "UnlockPopup/View".
Engine::Button* AddButton(Engine::SceneObject* root, const char* name, Engine::Color background,
                          Engine::Color textColor, float x) {
    return LocalizedText::Localize(
        PopupLook::AddButton(root, name, name, background, textColor, {x, PopupLook::BUTTONS_Y}),
        std::string("UnlockPopup/") + name);
}

} // namespace

Engine::SceneObject* UnlockPopupTemplate::Build(const std::string& templatePath, Engine::SceneObject* parent,
                                                Texts texts, bool withViewButton) {
    auto* popup = UITemplates::BeginElement<UnlockPopup>(templatePath, parent, UIElementAnimations::Popup());
    Engine::SceneObject* root = &popup->Owner();
    PopupLook::AddBackdropAndPanel(root);
    LocalizedText::Localize(PopupLook::AddTitle(root, texts.title, 220), texts.titleTerm);
    LocalizedText::Localize(PopupLook::AddContent(root, texts.content, 50), texts.contentTerm);
    // Buttons are 320 wide, so centres at -180 and 180 leave a gap of 40 between them. Alone, the
    // later button sits in the middle.
    const float laterX = withViewButton ? 180.0f : 0.0f;
    // Left unset otherwise, which makes UnlockPopup::OpenAndWaitClose fall back to the close
    // button for modes that want a view button.
    if (withViewButton)
        popup->viewButton = Engine::WeakRef<Engine::Button>(
            AddButton(root, "View", PopupLook::ACCENT, PopupLook::PANEL, -180));
    popup->closeButton = Engine::WeakRef<Engine::Button>(
        AddButton(root, "Later", PopupLook::SECONDARY, Engine::Color::White(), laterX));
    return UITemplates::Finish(popup);
}

} // namespace Quorvanel::Common
