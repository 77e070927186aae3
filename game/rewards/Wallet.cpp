#include "game/rewards/Wallet.h"

#include "engine/core/Application.h"
#include "engine/core/TaskUtils.h"
#include "framework/consumables/ConsumablesManager.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

namespace {

using Consumables = Common::ConsumablesManager<Consumable>;

} // namespace

int Wallet::HeldAmount() const {
    return Consumables::ConsumableIDIsRegistered(consumableType) ? Consumables::GetAmount(consumableType) : 0;
}

void Wallet::ShowAmount(int amount) {
    shown_ = amount;
    amountSet_ = true;
    if (auto* text = amountText.Get())
        text->SetText(std::to_string(amount));
}

void Wallet::Start() {
    displayAmountUpdated_ = Consumables::ConsumableDisplayAmountUpdated().Subscribe(
        [this](Consumable consumable, int newAmount, int delta) {
            UpdateView(consumable, newAmount, delta);
        });
    // an animation that set the label before its first frame keeps it
    if (updateWithCurrentConsumableAmountOnStart && !amountSet_)
        ForceToUpdateConsumableAmount();
}

void Wallet::OnDestroy() { displayAmountUpdated_.Reset(); }

void Wallet::ForceToUpdateConsumableAmount() {
    if (!Consumables::ConsumableIDIsRegistered(consumableType)) {
        ShowAmount(0);
        // an unlimited consumable reads as its sign even before the amounts are known
        if (auto* text = amountText.Get();
            text != nullptr &&
            (Consumables::InfiniteConsumables() || Consumables::GetInfiniteConsumable(consumableType)))
            text->SetText(Consumables::GetDisplayAmountStr(consumableType));
        return;
    }
    shown_ = Consumables::GetAmount(consumableType);
    amountSet_ = true;
    if (auto* text = amountText.Get())
        text->SetText(Consumables::GetDisplayAmountStr(consumableType));
}

void Wallet::UpdateView(Consumable consumable, int, int) {
    if (consumable == consumableType)
        ForceToUpdateConsumableAmount();
}

void Wallet::InitLabelValueBeforeAnimation(const Common::Reward& reward) {
    ShowAmount(std::max(0, HeldAmount() - reward.amount));
}

Engine::Task<void> Wallet::IncrementProgressivelyWalletAfterRewardEarned(Common::Reward reward,
                                                                         float duration, float delay) {
    Engine::WeakRef<Wallet> self(this);
    const Engine::CancellationToken token = AliveToken();
    const int to = HeldAmount();
    const int from = std::max(0, to - reward.amount);
    ShowAmount(from);
    co_await Engine::Delay(delay, token);
    double elapsed = 0.0;
    while (elapsed < duration) {
        co_await Engine::NextFrame(token);
        Wallet* wallet = self.Get();
        if (wallet == nullptr)
            co_return;
        elapsed += Engine::Application::Instance().DeltaTime();
        const double share = std::min(1.0, elapsed / duration);
        wallet->ShowAmount(from + static_cast<int>(std::floor((to - from) * share)));
    }
    if (Wallet* wallet = self.Get())
        wallet->ShowAmount(to);
}

} // namespace Quorvanel::Zolto
