#include "framework/views/UserLifeCycleCheatButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/ui/UIManager.h"
#include "framework/views/UserLifeCycleCheatPopup.h"

namespace Quorvanel::Common {

Engine::Button* UserLifeCycleCheatButtonHandler::Button() const {
    return _button ? _button.Get() : Owner().GetComponent<Engine::Button>();
}

void UserLifeCycleCheatButtonHandler::Start() {
    if (Engine::Button* button = Button()) {
        click_ = button->OnClick().Subscribe([] { EditCurrentLifeCycle().Forget(); });
    }
}

Engine::Task<void> UserLifeCycleCheatButtonHandler::EditCurrentLifeCycle() {
    auto* popup = UIManager::AddPopup<UserLifeCycleCheatPopup>(UserLifeCycleCheatPopup::TEMPLATE_PATH);
    const Engine::Task<UserLifeCycle> edit =
        popup->OpenAndWaitClose(CurrentUserLifeCycleManager::GetCurrent());
    const UserLifeCycle edited = co_await edit;
    CurrentUserLifeCycleManager::ForceState(edited);
}

} // namespace Quorvanel::Common
