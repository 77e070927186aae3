/*
 * Start hooks the static DeleteAllAndQuit to the click of the button it finds and keeps the
 * subscription; without a button it does nothing.
 */
#include "framework/saves/ResetSaveButton.h"

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "framework/saves/SaveManager.h"

namespace Quorvanel::Common {

void ResetSaveButton::Start() {
    if (auto* button = GetComponent<Engine::Button>()) {
        subscription_ = button->OnClick().Subscribe(&DeleteAllAndQuit);
    }
}

void ResetSaveButton::DeleteAllAndQuit() {
    SaveManager::DeleteAll();
    Engine::Application::Instance().Quit();
}

} // namespace Quorvanel::Common
