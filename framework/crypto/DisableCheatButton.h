#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Placed on a button: a click switches the cheat mode off.
class DisableCheatButton : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
