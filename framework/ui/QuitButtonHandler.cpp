/*
 * Finds the button at Start and keeps the click subscription as a member; without a button nothing
 * is subscribed.
 */
#include "framework/ui/QuitButtonHandler.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

void QuitButtonHandler::Start() {
    button_ = Owner().GetComponent<Engine::Button>();
    if (auto* button = button_.Get())
        subscription_ = button->OnClick().Subscribe([] { Engine::Application::Instance().Quit(); });
}

} // namespace Quorvanel::Common
