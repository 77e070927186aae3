#include "framework/popups/UnlockPopupTemplate.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/popups/PopupLook.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"

namespace Quorvanel::Common {

Engine::SceneObject* UnlockPopupTemplate::Build(const std::string& templatePath, Engine::SceneObject* parent,
                                                Texts texts, bool withViewButton) {
    auto* popup = UITemplates::BeginElement<UnlockPopup>(templatePath, parent, UIElementAnimations::Popup());
    Engine::SceneObject* root = &popup->Owner();
    PopupLook::AddBackdropAndPanel(root);
    PopupLook::AddTitle(root, texts.title, 220);
    PopupLook::AddContent(root, texts.content, 50);
    const float laterX = withViewButton ? 180.0f : 0.0f;
    if (withViewButton)
        popup->viewButton = Engine::WeakRef<Engine::Button>(PopupLook::AddButton(
            root, "View", "View", PopupLook::ACCENT, PopupLook::PANEL, {-180, PopupLook::BUTTONS_Y}));
    popup->closeButton = Engine::WeakRef<Engine::Button>(
        PopupLook::AddButton(root, "Later", "Later", PopupLook::SECONDARY, Engine::Color::White(),
                             {laterX, PopupLook::BUTTONS_Y}));
    return UITemplates::Finish(popup);
}

} // namespace Quorvanel::Common
