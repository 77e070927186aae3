/*
 * Start hooks the click of its object's button, if there is one, and the tester check runs at each
 * click before the cheat state changes.
 */
#include "framework/crypto/DisableCheatButton.h"

#include "engine/ui/Button.h"
#include "framework/crypto/CheatButton.h"
#include "framework/qa/QA.h"

namespace Quorvanel::Common {

void DisableCheatButton::Start() {
    if (auto* button = GetComponent<Engine::Button>()) {
        subscription_ = button->OnClick().Subscribe([] {
            if (QA::AllowsTesterTool("DisableCheatButton"))
                CheatButton::SetCheatIsActive(false);
        });
    }
}

} // namespace Quorvanel::Common
