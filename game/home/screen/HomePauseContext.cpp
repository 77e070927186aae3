/*
 * Tells the pause screen where it was opened by asking the UI manager and the scene afresh at each
 * call, with nothing cached.
 */
#include "game/home/screen/HomePauseContext.h"

#include "engine/scene/SceneObject.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/matchengine/GameController.h"

namespace Quorvanel::Zolto {

PauseScreenContext::ScreenKind HomePauseContext::CurrentScreenKind() const {
    BaseHomeScreen* home = nullptr;
    // The pointer's type selects the screen sought; whenever no home screen is found, the answer
    // is Match.
    return Common::UIManager::TryGetScreen(home) ? ScreenKind::Home : ScreenKind::Match;
}

bool HomePauseContext::HomeScreenActiveAndEnabled() const {
    BaseHomeScreen* home = nullptr;
    // The pointer is read only after the lookup has succeeded.
    return Common::UIManager::TryGetScreen(home) && home->IsActiveAndEnabled();
}

bool HomePauseContext::MatchControllerPresent() const {
    Engine::RectTransform* root = Common::UIManager::Root();
    // Without a UI root the answer is false.
    return root != nullptr && root->Owner().GetComponentInChildren<GameController>(true) != nullptr;
}

} // namespace Quorvanel::Zolto
