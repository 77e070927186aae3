/*
 * Keeps a text equal to the wallet's display string for one consumable. Start subscribes to amount
 * changes and to the unlimited switch, and both lead to Refresh, which reads the wallet afresh.
 */
#include "game/debug/ConsumableAmountView.h"

#include "framework/consumables/ConsumablesManager.h"

namespace Quorvanel::Zolto {

namespace {

using Wallet = Common::ConsumablesManager<Consumable>;

} // namespace

void ConsumableAmountView::SetConsumable(Consumable consumable) {
    consumable_ = consumable;
    Refresh();
}

void ConsumableAmountView::Start() {
    amountSubscription_ =
        Wallet::ConsumableDisplayAmountUpdated().Subscribe([this](Consumable changed, int, int) {
            // The event reports whichever consumable changed, so the others are skipped.
            if (changed == consumable_)
                Refresh();
        });
    infiniteSubscription_ = Wallet::InfiniteConsumablesUpdated().Subscribe([this] { Refresh(); });
    Refresh();
}

void ConsumableAmountView::Refresh() {
    if (auto* text = amountText.Get())
        text->SetText(Wallet::GetDisplayAmountStr(consumable_));
}

} // namespace Quorvanel::Zolto
