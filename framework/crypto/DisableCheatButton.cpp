#include "framework/crypto/DisableCheatButton.h"

#include "engine/ui/Button.h"
#include "framework/crypto/CheatButton.h"

namespace Quorvanel::Common {

void DisableCheatButton::Start() {
    if (auto* button = GetComponent<Engine::Button>()) {
        subscription_ = button->onClick.Subscribe([] { CheatButton::SetCheatIsActive(false); });
    }
}

void DisableCheatButton::OnDestroy() {
    if (auto* button = GetComponent<Engine::Button>(); button != nullptr && subscription_ != 0) {
        button->onClick.Unsubscribe(subscription_);
    }
}

} // namespace Quorvanel::Common
