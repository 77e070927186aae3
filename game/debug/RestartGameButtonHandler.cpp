/*
 * Restarts the match of one mode. Start hides the object when that mode has no save, and a click
 * clears the save and switches to the mode's game screen.
 */
#include "game/debug/RestartGameButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/qa/QA.h"
#include "framework/ui/BaseScreen.h"
#include "framework/ui/UIManager.h"
#include "game/app/UserDatas.h"

namespace Quorvanel::Zolto {

void RestartGameButtonHandler::Start() {
    GameSave save;
    Owner().SetActive(UserDatas::TryGetGameSave(gameMode, save));
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([this] { Restart().Forget(); });
}

Engine::Task<void> RestartGameButtonHandler::Restart() {
    if (!Common::QA::AllowsTesterTool("RestartGameButtonHandler"))
        co_return;
    // Cleared before the screen changes, so the new screen does not find the old match.
    UserDatas::ClearGameSave(gameMode);
    if (auto* button = Owner().GetComponent<Engine::Button>())
        button->SetInteractable(false);
    co_await Common::UIManager::SetScreen<Common::BaseScreen>(ScreenTemplateOf(gameMode));
}

const Common::TemplateKey& RestartGameButtonHandler::ScreenTemplateOf(GameMode mode) {
    switch (mode) {
        case GameMode::Tournament:
            return TOURNAMENT_GAME_SCREEN_TEMPLATE;
        case GameMode::Solo:
            return SOLO_GAME_SCREEN_TEMPLATE;
        // Normal leaves the switch for the final return, which also serves a value outside the
        // enumeration.
        case GameMode::Normal:
            break;
    }
    return GAME_SCREEN_TEMPLATE;
}

} // namespace Quorvanel::Zolto
