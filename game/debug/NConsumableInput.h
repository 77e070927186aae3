#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/app/Consumable.h"
#include "game/debug/AddAmountToConsumableButton.h"
#include "game/debug/ConsumableAmountView.h"

#include <string>

namespace Quorvanel::Zolto {

// One consumable's row of the cheat popup: its name and amount, four step buttons and a typed amount.
// The buttons and the input are not interactable while the consumables are unlimited.
class NConsumableInput : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> nameText;
    Engine::WeakRef<ConsumableAmountView> amountView;
    Engine::WeakRef<Engine::InputField> input;
    Engine::WeakRef<AddAmountToConsumableButton> lessButton;
    Engine::WeakRef<AddAmountToConsumableButton> moreButton;
    Engine::WeakRef<AddAmountToConsumableButton> ultraLessButton;
    Engine::WeakRef<AddAmountToConsumableButton> ultraMoreButton;

    void SetConsumable(Consumable consumable);
    // Steps of 0 or less raise Engine::ArgumentException.
    void SetAmountOnButton(int amount);
    void SetUltraAmountOnButton(int amount);

    void Start() override;
    void Submit(const std::string& text);

private:
    void UpdateInteractable();

    Consumable consumable_ = Consumable::Coin;
    Engine::Subscription submitSubscription_;
    Engine::Subscription infiniteSubscription_;
};

} // namespace Quorvanel::Zolto
