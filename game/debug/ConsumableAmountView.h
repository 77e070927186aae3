#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "game/app/Consumable.h"

namespace Quorvanel::Zolto {

// The displayed amount of one consumable ("∞" while unlimited), kept up to date.
class ConsumableAmountView : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> amountText;

    Consumable GetConsumable() const { return consumable_; }
    void SetConsumable(Consumable consumable);

    void Start() override;
    void Refresh();

private:
    Consumable consumable_ = Consumable::Coin;
    Engine::Subscription amountSubscription_;
    Engine::Subscription infiniteSubscription_;
};

} // namespace Quorvanel::Zolto
