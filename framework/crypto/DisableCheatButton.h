#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Placed on a button: a click switches the cheat mode off.
class DisableCheatButton : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId subscription_ = 0;
};

} // namespace Quorvanel::Common
