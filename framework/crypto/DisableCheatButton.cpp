#include "framework/crypto/DisableCheatButton.h"

#include "engine/ui/Button.h"
#include "framework/crypto/CheatButton.h"

namespace Quorvanel::Common {

void DisableCheatButton::Start() {
    if (auto* button = GetComponent<Engine::Button>()) {
        subscription_ = button->OnClick().Subscribe([] { CheatButton::SetCheatIsActive(false); });
    }
}

} // namespace Quorvanel::Common
