/*
 * Turns a click on the button of the same object into a wallet change, with the sign of amount
 * choosing between adding and removing. The button is disabled while consumables are infinite, and
 * follows that setting through a subscription.
 */
#include "game/debug/AddAmountToConsumableButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/qa/QA.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

namespace {

using Wallet = Common::ConsumablesManager<Consumable>;

} // namespace

void AddAmountToConsumableButton::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clickSubscription_ = button->OnClick().Subscribe([this] { OnClick(); });
    infiniteSubscription_ = Wallet::InfiniteConsumablesUpdated().Subscribe([this] { UpdateInteractable(); });
    // The subscription reports changes only, so the present state is applied once here.
    UpdateInteractable();
}

void AddAmountToConsumableButton::UpdateInteractable() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        button->SetInteractable(!Wallet::InfiniteConsumables());
}

void AddAmountToConsumableButton::OnClick() {
    if (!Common::QA::AllowsTesterTool("AddAmountToConsumableButton"))
        return;
    if (amount > 0) {
        Wallet::Add(consumable, amount, Common::SourceType::Cheat, "Cheat");
    } else if (amount == 0) {
        Common::Log::Error("Does not accept 0. Action: Update Amount Property");
    } else if (!Wallet::TryRemove(consumable, -amount, Common::SinkType::Other, "Cheat")) {
        Wallet::SetAmount(consumable, 0);
    }
}

} // namespace Quorvanel::Zolto
