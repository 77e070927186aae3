#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Placed on a button: a click switches the cheat mode off, on a tester's device (the only one that can
// switch it on).
class DisableCheatButton : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
