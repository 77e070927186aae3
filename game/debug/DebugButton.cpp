/*
 * Builds the button that opens the debug popup and runs its click as a detached task. The task
 * disables the button, awaits the popup and enables the button again, also when opening the popup
 * throws.
 */
#include "game/debug/DebugButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/UIFactory.h"
#include "framework/qa/IsTesterWitness.h"
#include "framework/tools/Log.h"
#include "framework/ui/BasePopup.h"
#include "framework/ui/UIManager.h"
#include "game/debug/DebugPopup.h"

#include <exception>

namespace Quorvanel::Zolto {

Engine::SceneObject* DebugButton::Build(Engine::SceneObject* parent) {
    Engine::Button* button = Engine::UIFactory::CreateButton(
        parent, "DebugButton", "DBG", Engine::Color(0.75f, 0.2f, 0.55f, 1), Engine::Color::White(), 30);
    Engine::SceneObject* object = &button->Owner();
    object->AddComponent<Common::IsTesterWitness>();
    object->AddComponent<DebugButton>();
    return object;
}

void DebugButton::OnTesterClick() { OpenPopup().Forget(); }

Engine::Task<void> DebugButton::OpenPopup() {
    // The button may be destroyed while the popup is awaited, so after the await the component is
    // reached only through this weak reference.
    Engine::WeakRef<DebugButton> self(this);
    // Disabled before the popup is added, so a second tap cannot start another one.
    if (Engine::Button* button = Button())
        button->SetInteractable(false);
    try {
        auto* popup = Common::UIManager::AddPopup<Common::BasePopup>(DebugPopup::TEMPLATE_PATH);
        co_await popup->OpenAndWaitClose();
    } catch (...) {
        Common::Log::Exception(std::current_exception());
    }
    // the button comes back whatever became of the popup
    if (DebugButton* live = self.Get())
        if (Engine::Button* button = live->Button())
            button->SetInteractable(true);
}

} // namespace Quorvanel::Zolto
