#include "framework/missions/MissionsUnlockPopupTemplate.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/missions/MissionsManager.h"
#include "framework/popups/UnlockPopup.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UITemplates.h"

namespace Quorvanel::Common {

namespace {

Engine::SceneObject* Build(Engine::SceneObject* parent) {
    auto* popup = UITemplates::BeginElement<UnlockPopup>(MissionsManager::UNLOCK_POPUP_NAME, parent,
                                                         UIElementAnimations::Popup());
    Engine::UIFactory::AddImage(&popup->Owner(), Engine::Color(0, 0, 0, 0.6f));
    auto* title = Engine::UIFactory::AddText(&popup->Owner(), "Title", "Missions unlocked!", 44,
                                             Engine::Color::White());
    Engine::UIFactory::PlaceCentered(&title->Owner(), {0, 160}, {480, 80});
    auto* content = Engine::UIFactory::AddText(&popup->Owner(), "Content",
                                               "Complete daily and weekly missions to earn rewards.", 28,
                                               Engine::Color::White());
    Engine::UIFactory::PlaceCentered(&content->Owner(), {0, 40}, {480, 120});
    auto* later = Engine::UIFactory::CreateButton(&popup->Owner(), "Later", "Later", Engine::Color::White(),
                                                  Engine::Color::Black());
    Engine::UIFactory::PlaceCentered(&later->Owner(), {0, -160}, {240, 70});
    popup->closeButton = Engine::WeakRef<Engine::Button>(later);
    return UITemplates::Finish(popup);
}

} // namespace

void MissionsUnlockPopupTemplate::Register() {
    Engine::Resources::RegisterTemplate(MissionsManager::UNLOCK_POPUP_NAME, Build);
}

} // namespace Quorvanel::Common
