#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Zolto {

// The settings button of the home screen: opens the settings panel and waits for it to close.
class SettingsButtonHandler : public Engine::Component {
public:
    Engine::Button* Button();

    void Start() override;

private:
    [[nodiscard]] static Engine::Task<void> OpenSettings();

    Engine::Button* button_ = nullptr;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
