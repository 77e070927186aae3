#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/app/Consumable.h"

namespace Quorvanel::Zolto {

// Testers' tool: asks for the amount of one consumable in a text prompt, showing the current amount, and
// sets it. A cancelled prompt, a text that is not an integer or a negative amount changes nothing.
class SetConsumableCheatButtonHandle : public Engine::Component {
public:
    Consumable consumableType = Consumable::Coin;

    void Start() override;

private:
    [[nodiscard]] Engine::Task<void> AskAndSet();

    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
