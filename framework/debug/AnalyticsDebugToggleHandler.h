#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Binds the toggle of its object to the analytics debug switch.
class AnalyticsDebugToggleHandler : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId subscription_ = 0;
    bool bound_ = false;
};

} // namespace Quorvanel::Common
