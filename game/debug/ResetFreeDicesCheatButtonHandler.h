#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// Testers' tool: gives back the day's free and ad extra rolls of the shop.
class ResetFreeDicesCheatButtonHandler : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
