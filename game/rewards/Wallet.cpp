/*
 * Keeps a label in step with the amount held of one consumable and animates it after a reward.
 * Grants happen elsewhere and must come before the animation, because the start value is the held
 * amount minus the reward. The optional countUp_ is the shared state: while it is set, display
 * updates leave the label alone and further rewards join the running count. Count drives the label
 * frame by frame, then clears countUp_ and completes the waiting callers.
 */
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

// An unregistered consumable counts as 0, so its amount is not asked for.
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
    // The handler captures this, so OnDestroy has to drop the subscription.
    displayAmountUpdated_ = Consumables::ConsumableDisplayAmountUpdated().Subscribe(
        [this](Consumable consumable, int newAmount, int delta) {
            UpdateView(consumable, newAmount, delta);
        });
    // an animation that set the label before its first frame keeps it
    if (updateWithCurrentConsumableAmountOnStart && !amountSet_)
        ForceToUpdateConsumableAmount();
}

void Wallet::OnDestroy() {
    displayAmountUpdated_.Reset();
    // Count leaves without completing anyone once the wallet is gone, so callers still awaiting
    // the count are released here.
    if (countUp_)
        countUp_->done.TrySetResult();
}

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
    // shown_ keeps the plain number even when the label gets a sign or other display text, so a
    // later count-up can start from it.
    shown_ = Consumables::GetAmount(consumableType);
    amountSet_ = true;
    if (auto* text = amountText.Get())
        text->SetText(Consumables::GetDisplayAmountStr(consumableType));
}

void Wallet::UpdateView(Consumable consumable, int, int) {
    // a running count-up ends on the held amount itself
    if (consumable == consumableType && !countUp_)
        ForceToUpdateConsumableAmount();
}

void Wallet::InitLabelValueBeforeAnimation(const Common::Reward& reward) {
    // With 30 held and a reward of 50, the label starts at 0 rather than -20.
    if (!countUp_)
        ShowAmount(std::max(0, HeldAmount() - reward.amount));
}

Engine::Task<void> Wallet::IncrementProgressivelyWalletAfterRewardEarned(Common::Reward reward,
                                                                         float duration, float delay) {
    // Joining restarts the clock from the number on the label. The new reward's amount and delay
    // are not used, since the target is the held amount.
    if (countUp_) {
        countUp_->from = shown_;
        countUp_->elapsed = 0.0;
        countUp_->duration = duration;
        return countUp_->done.Task();
    }
    countUp_.emplace();
    countUp_->from = std::max(0, HeldAmount() - reward.amount);
    countUp_->duration = duration;
    ShowAmount(countUp_->from);
    // The task is taken before Count starts, because Count empties countUp_ when it ends.
    Engine::Task<void> done = countUp_->done.Task();
    Count(Engine::WeakRef<Wallet>(this), delay).Forget();
    return done;
}

// Static and given a weak reference, so that nothing touches the wallet after a wait without
// checking that it still exists.
Engine::Task<void> Wallet::Count(Engine::WeakRef<Wallet> self, float delay) {
    const Engine::CancellationToken token = self.Get()->AliveToken();
    try {
        co_await Engine::Delay(delay, token);
        while (Wallet* wallet = self.Get()) {
            CountUp& count = *wallet->countUp_;
            if (count.elapsed >= count.duration)
                break;
            co_await Engine::NextFrame(token);
            wallet = self.Get();
            if (wallet == nullptr)
                co_return;
            // A call may have joined during the wait, so the fields are read afresh. If it brought
            // a zero duration, share becomes 1 without a division.
            CountUp& running = *wallet->countUp_;
            running.elapsed += Engine::Application::Instance().DeltaTime();
            const double share =
                running.duration <= 0.0f ? 1.0 : std::min(1.0, running.elapsed / running.duration);
            // The target is read each frame, so later grants raise it. From 50 to 150 at share
            // 0.5, the label shows 100.
            const int to = wallet->HeldAmount();
            wallet->ShowAmount(running.from + static_cast<int>(std::floor((to - running.from) * share)));
        }
    } catch (const Engine::OperationCanceledException&) {
        co_return; // the wallet went: its destruction completed the callers
    }
    if (Wallet* wallet = self.Get()) {
        wallet->ShowAmount(wallet->HeldAmount());
        // The count is moved out and countUp_ cleared before the callers complete, so a caller
        // that resumes and starts another count gets a new one.
        CountUp ended = std::move(*wallet->countUp_);
        wallet->countUp_.reset();
        ended.done.TrySetResult();
    }
}

} // namespace Quorvanel::Zolto
