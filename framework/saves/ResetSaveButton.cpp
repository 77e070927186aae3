#include "framework/saves/ResetSaveButton.h"

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "framework/saves/SaveManager.h"

namespace Quorvanel::Common {

void ResetSaveButton::Start() {
    if (auto* button = GetComponent<Engine::Button>()) {
        subscription_ = button->onClick.Subscribe([] {
            SaveManager::DeleteAll();
            Engine::Application::Instance().Quit();
        });
    }
}

void ResetSaveButton::OnDestroy() {
    if (auto* button = GetComponent<Engine::Button>(); button != nullptr && subscription_ != 0) {
        button->onClick.Unsubscribe(subscription_);
    }
}

} // namespace Quorvanel::Common
