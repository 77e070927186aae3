/*
 * Runs the edit as a forgotten task, so the click returns at once while the coroutine waits for
 * the popup.
 */
#include "framework/views/UserLifeCycleCheatButtonHandler.h"

#include "framework/lifecycle/CurrentUserLifeCycleManager.h"
#include "framework/ui/UIManager.h"
#include "framework/views/UserLifeCycleCheatPopup.h"

namespace Quorvanel::Common {

void UserLifeCycleCheatButtonHandler::OnTesterClick() { EditCurrentLifeCycle().Forget(); }

Engine::Task<void> UserLifeCycleCheatButtonHandler::EditCurrentLifeCycle() {
    auto* popup = UIManager::AddPopup<UserLifeCycleCheatPopup>(UserLifeCycleCheatPopup::TEMPLATE_PATH);
    const Engine::Task<UserLifeCycle> edit =
        popup->OpenAndWaitClose(CurrentUserLifeCycleManager::GetCurrent());
    // Execution stops here until the popup's task completes, so the state is not forced before the
    // tester validates.
    const UserLifeCycle edited = co_await edit;
    CurrentUserLifeCycleManager::ForceState(edited);
}

} // namespace Quorvanel::Common
