/*
 * Makes a wallet label start from the amount before the reward and count up to the new one, by
 * handing the label the same reward in both steps.
 */
#include "game/rewards/PlayCollectWalletRewardAnimation.h"

namespace Quorvanel::Zolto {

// Without a wallet the type is empty, but both callers use the result with a live wallet.
Common::Reward PlayCollectWalletRewardAnimation::RewardOf(int amount) const {
    const Wallet* label = wallet.Get();
    return Common::Reward(label != nullptr ? ToString(label->consumableType) : std::string(), amount);
}

void PlayCollectWalletRewardAnimation::InitBeforeAnimation(int amount) {
    PlayCollectRewardAnimation::InitBeforeAnimation(amount);
    if (auto* label = wallet.Get())
        label->InitLabelValueBeforeAnimation(RewardOf(amount));
}

Engine::Task<void> PlayCollectWalletRewardAnimation::StartIncrementation(int amount) {
    Wallet* label = wallet.Get();
    // Falls back to the base's one-frame wait, so the sequence still goes on.
    if (label == nullptr)
        return PlayCollectRewardAnimation::StartIncrementation(amount);
    return label->IncrementProgressivelyWalletAfterRewardEarned(RewardOf(amount), incrementationDuration,
                                                                0.0f);
}

} // namespace Quorvanel::Zolto
