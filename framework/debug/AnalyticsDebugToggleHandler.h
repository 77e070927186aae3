#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Binds the toggle of its object to the analytics debug switch; only a tester can change the switch.
class AnalyticsDebugToggleHandler : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
