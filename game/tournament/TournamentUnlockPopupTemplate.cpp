#include "game/tournament/TournamentUnlockPopupTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"

namespace Quorvanel::Zolto {

namespace {

Engine::SceneObject* Build(Engine::SceneObject* parent) {
    using Common::UITemplates;
    auto* popup = UITemplates::BeginElement<Common::UnlockPopup>(
        TournamentUnlockPopupTemplate::TEMPLATE_PATH, parent, Common::UIElementAnimations::Popup());
    Engine::UIFactory::AddImage(&popup->Owner(), Engine::Color(0, 0, 0, 0.6f));
    auto* title = Engine::UIFactory::AddText(&popup->Owner(), "Title", "Tournament unlocked!", 44,
                                             Engine::Color::White());
    Engine::UIFactory::PlaceCentered(&title->Owner(), {0, 160}, {480, 80});
    auto* content = Engine::UIFactory::AddText(&popup->Owner(), "Content",
                                               "Beat the bots from the qualification to the final.", 28,
                                               Engine::Color::White());
    Engine::UIFactory::PlaceCentered(&content->Owner(), {0, 40}, {480, 120});
    auto* view = Engine::UIFactory::CreateButton(&popup->Owner(), "View", "View", Engine::Color::White(),
                                                 Engine::Color::Black());
    Engine::UIFactory::PlaceCentered(&view->Owner(), {-120, -160}, {200, 70});
    popup->viewButton = Engine::WeakRef<Engine::Button>(view);
    auto* later = Engine::UIFactory::CreateButton(&popup->Owner(), "Later", "Later", Engine::Color::White(),
                                                  Engine::Color::Black());
    Engine::UIFactory::PlaceCentered(&later->Owner(), {120, -160}, {200, 70});
    popup->closeButton = Engine::WeakRef<Engine::Button>(later);
    return UITemplates::Finish(popup);
}

} // namespace

void TournamentUnlockPopupTemplate::Register() { Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build); }

} // namespace Quorvanel::Zolto
