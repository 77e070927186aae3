/*
 * Ties a toggle to the wallet's unlimited flag for extra rolls. Start shows the current flag
 * without raising the event, then passes later changes to the wallet.
 */
#include "game/debug/InfiniteFreeRollsDebugToggleHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "framework/consumables/ConsumablesManager.h"
#include "framework/qa/QA.h"
#include "game/app/Consumable.h"

namespace Quorvanel::Zolto {

namespace {

using Wallet = Common::ConsumablesManager<Consumable>;

} // namespace

void InfiniteFreeRollsDebugToggleHandler::Start() {
    auto* toggle = Owner().GetComponent<Engine::Toggle>();
    if (toggle == nullptr)
        return;
    toggle->SetIsOnWithoutNotify(Wallet::GetInfiniteConsumable(Consumable::ExtraRoll));
    toggleSubscription_ = toggle->OnValueChanged().Subscribe([toggle](bool on) {
        // By now the toggle has already flipped, so a refused change is undone on screen from the
        // wallet's value, silently to avoid calling this handler again.
        if (Common::QA::AllowsTesterTool("InfiniteFreeRollsDebugToggleHandler"))
            Wallet::SetInfiniteConsumable(Consumable::ExtraRoll, on);
        else
            toggle->SetIsOnWithoutNotify(Wallet::GetInfiniteConsumable(Consumable::ExtraRoll));
    });
}

} // namespace Quorvanel::Zolto
