#include "framework/ui/QuitButtonHandler.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

void QuitButtonHandler::Start() {
    button_ = Owner().GetComponent<Engine::Button>();
    if (auto* button = button_.Get()) subscription_ = button->onClick.Subscribe([] { Engine::Application::Instance().Quit(); });
}

void QuitButtonHandler::OnDestroy() {
    if (auto* button = button_.Get(); button && subscription_) button->onClick.Unsubscribe(subscription_);
}

} // namespace Quorvanel::Common
