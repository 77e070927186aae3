/*
 * A tester's click starts a task that opens the popup and waits for it to close. Nobody awaits
 * that task, so it catches and logs its own exceptions instead of passing them on.
 */
#include "game/events/ForceMarkEventAsPreviouslyJoinedButtonHandler.h"

#include "framework/tools/Log.h"
#include "framework/ui/UIManager.h"
#include "game/events/JoinedEventCheatPopup.h"

namespace Quorvanel::Zolto {

void ForceMarkEventAsPreviouslyJoinedButtonHandler::OnTesterClick() { OpenPopup().Forget(); }

Engine::Task<void> ForceMarkEventAsPreviouslyJoinedButtonHandler::OpenPopup() {
    try {
        auto* popup =
            Common::UIManager::AddPopup<JoinedEventCheatPopup>(JoinedEventCheatPopup::TEMPLATE_PATH);
        co_await popup->OpenAndWaitClose();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
}

} // namespace Quorvanel::Zolto
