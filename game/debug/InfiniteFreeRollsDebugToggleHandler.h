#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// Testers' switch of unlimited extra rolls (the extra rolls only; the consumables popup holds the switch of
// every consumable).
class InfiniteFreeRollsDebugToggleHandler : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Subscription toggleSubscription_;
};

} // namespace Quorvanel::Zolto
