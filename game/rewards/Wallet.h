#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/rewards/Reward.h"
#include "game/app/Consumable.h"

namespace Quorvanel::Zolto {

// The label of one consumable's amount. It shows the held amount when it starts (unless an animation
// has set it already), and on request
// the amount before a reward and the count-up to the amount after it.
class Wallet : public Engine::Component {
public:
    Consumable consumableType = Consumable::Coin;
    Engine::WeakRef<Engine::Text> amountText;
    bool updateWithCurrentConsumableAmountOnStart = true;

    int ShownAmount() const { return shown_; }
    void ShowAmount(int amount);

    void Start() override;
    void OnDestroy() override;
    // Shows the display amount now ("∞" while unlimited, the frozen amount while frozen).
    void ForceToUpdateConsumableAmount();
    // The display-amount handler: only this wallet's consumable changes the label.
    void UpdateView(Consumable consumable, int newAmount, int delta);
    // Shows the held amount minus the reward's.
    void InitLabelValueBeforeAnimation(const Common::Reward& reward);
    // Counts the label from the held amount minus the reward's up to the held amount over the duration,
    // after the delay (scaled seconds); completes when the label shows the held amount.
    Engine::Task<void> IncrementProgressivelyWalletAfterRewardEarned(Common::Reward reward, float duration,
                                                                     float delay);

private:
    int HeldAmount() const;

    Engine::Subscription displayAmountUpdated_;
    int shown_ = 0;
    bool amountSet_ = false;
};

} // namespace Quorvanel::Zolto
