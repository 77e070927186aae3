#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/app/CheatNotifPopup.h"

#include <string>

namespace Quorvanel::Zolto {

// Testers' tool: opens the popup of `templatePath` and waits until it starts closing; the button is not
// interactable meanwhile.
class OpenCheatPopupButtonHandler : public Engine::Component {
public:
    std::string templatePath;

    void Start() override;

private:
    [[nodiscard]] Engine::Task<void> Open();

    Engine::Subscription clickSubscription_;
};

// The notification test popup's button.
class OpenCheatNotifPopupButtonHandler : public OpenCheatPopupButtonHandler {
public:
    OpenCheatNotifPopupButtonHandler() { templatePath = CheatNotifPopup::TEMPLATE_PATH; }
};

} // namespace Quorvanel::Zolto
