/*
 * Passes a click to the controller as a forced end with this button's winner, then deactivates the
 * handlers found under the UI root, even when the controller is already gone.
 */
#include "game/matchengine/ForceEndGameButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "game/matchengine/GameController.h"

namespace Quorvanel::Zolto {

Engine::Button* ForceEndGameButtonHandler::Button() {
    // Looked up on first use and again while nothing is held, so a button added later is still
    // found.
    if (!button_)
        button_ = Engine::WeakRef<Engine::Button>(Owner().GetComponent<Engine::Button>());
    return button_.Get();
}

void ForceEndGameButtonHandler::Start() {
    if (auto* button = Button())
        click_ = button->OnClick().Subscribe([this] { OnClick(); });
}

void ForceEndGameButtonHandler::OnClick() {
    if (auto* controller = gameController.Get())
        controller->ForceEnd(win);
    Engine::RectTransform* root = Common::UIManager::Root();
    if (root == nullptr)
        return;
    for (auto* handler : root->Owner().GetComponentsInChildren<ForceEndGameButtonHandler>(true))
        handler->Owner().SetActive(false);
}

void ForceEndGameButtonHandler::OnDestroy() { click_.Reset(); }

} // namespace Quorvanel::Zolto
