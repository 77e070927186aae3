#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "framework/rewards/Reward.h"
#include "game/app/Consumable.h"

#include <optional>

namespace Quorvanel::Zolto {

// The label of one consumable's amount. It shows the held amount when it starts (unless an animation
// has set it already), and on request the amount before a reward and the count-up to the amount after
// it. A wallet runs one count-up at a time: a reward that arrives while it counts joins it, so the label
// never goes back down and ends on the held amount once, whatever the number of rewards flying to it.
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
    // Shows the held amount minus the reward's; nothing while a count-up runs.
    void InitLabelValueBeforeAnimation(const Common::Reward& reward);
    // Counts the label from the held amount minus the reward's up to the held amount over the duration,
    // after the delay (scaled seconds); completes when the label shows the held amount. While a count-up
    // runs, the call joins it instead: the count goes on from what the label shows to the held amount
    // over the new duration, and every caller's task completes at its end. A destroyed wallet completes
    // them at once.
    Engine::Task<void> IncrementProgressivelyWalletAfterRewardEarned(Common::Reward reward, float duration,
                                                                     float delay);
    bool IsCounting() const { return countUp_.has_value(); }

private:
    struct CountUp {
        int from = 0;
        double elapsed = 0.0;
        float duration = 0.0f;
        Engine::TaskCompletionSource<void> done;
    };

    int HeldAmount() const;
    static Engine::Task<void> Count(Engine::WeakRef<Wallet> self, float delay);

    Engine::Subscription displayAmountUpdated_;
    int shown_ = 0;
    bool amountSet_ = false;
    std::optional<CountUp> countUp_;
};

} // namespace Quorvanel::Zolto
