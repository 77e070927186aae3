#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "game/app/Consumable.h"

namespace Quorvanel::Zolto {

// Adds Amount of the consumable (removes it when negative, down to 0); not interactable while the
// consumables are unlimited.
class AddAmountToConsumableButton : public Engine::Component {
public:
    Consumable consumable = Consumable::Coin;
    int amount = 1;

    void Start() override;
    void OnClick();

private:
    void UpdateInteractable();

    Engine::Subscription clickSubscription_;
    Engine::Subscription infiniteSubscription_;
};

} // namespace Quorvanel::Zolto
