/*
 * Opens the popup named by templatePath on a click. The tester check comes before the button is
 * disabled, so a refusal leaves it usable.
 */
#include "game/debug/OpenCheatPopupButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/qa/QA.h"
#include "framework/tools/Log.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/UIManager.h"

#include <exception>

namespace Quorvanel::Zolto {

void OpenCheatPopupButtonHandler::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([this] { Open().Forget(); });
}

Engine::Task<void> OpenCheatPopupButtonHandler::Open() {
    if (!Common::QA::AllowsTesterTool("Open " + templatePath))
        co_return;
    Engine::WeakRef<OpenCheatPopupButtonHandler> self(this);
    // Held weakly because the button may be destroyed while the popup is open; after the await no
    // member of the handler is used.
    Engine::WeakRef<Engine::Button> button(Owner().GetComponent<Engine::Button>());
    if (auto* live = button.Get())
        live->SetInteractable(false);
    try {
        auto* popup = Common::UIManager::AddPopup<Common::BasePopup>(templatePath);
        co_await popup->OpenAndWaitClose();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // Also reached after a failure, which the catch above logs and swallows.
    if (auto* live = button.Get())
        live->SetInteractable(true);
}

} // namespace Quorvanel::Zolto
