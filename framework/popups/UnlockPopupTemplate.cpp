#include "framework/popups/UnlockPopupTemplate.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"

namespace Quorvanel::Common {

Engine::SceneObject* UnlockPopupTemplate::Build(const char* templatePath, Engine::SceneObject* parent,
                                                Texts texts, bool withViewButton) {
    auto* popup = UITemplates::BeginElement<UnlockPopup>(templatePath, parent, UIElementAnimations::Popup());
    Engine::UIFactory::AddImage(&popup->Owner(), Engine::Color(0, 0, 0, 0.6f));
    auto* title =
        Engine::UIFactory::AddText(&popup->Owner(), "Title", texts.title, 44, Engine::Color::White());
    Engine::UIFactory::PlaceCentered(&title->Owner(), {0, 160}, {480, 80});
    auto* content =
        Engine::UIFactory::AddText(&popup->Owner(), "Content", texts.content, 28, Engine::Color::White());
    Engine::UIFactory::PlaceCentered(&content->Owner(), {0, 40}, {480, 120});
    if (withViewButton) {
        auto* view = Engine::UIFactory::CreateButton(&popup->Owner(), "View", "View", Engine::Color::White(),
                                                     Engine::Color::Black());
        Engine::UIFactory::PlaceCentered(&view->Owner(), {-120, -160}, {200, 70});
        popup->viewButton = Engine::WeakRef<Engine::Button>(view);
    }
    auto* later = Engine::UIFactory::CreateButton(&popup->Owner(), "Later", "Later", Engine::Color::White(),
                                                  Engine::Color::Black());
    Engine::UIFactory::PlaceCentered(&later->Owner(), {withViewButton ? 120.0f : 0.0f, -160}, {200, 70});
    popup->closeButton = Engine::WeakRef<Engine::Button>(later);
    return UITemplates::Finish(popup);
}

} // namespace Quorvanel::Common
