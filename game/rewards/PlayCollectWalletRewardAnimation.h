#pragma once

#include "engine/scene/WeakRef.h"
#include "game/rewards/PlayCollectRewardAnimation.h"
#include "game/rewards/Wallet.h"

namespace Quorvanel::Zolto {

// The collect animation of a wallet label: the label starts from the amount before the reward and
// counts up to the held amount.
class PlayCollectWalletRewardAnimation : public PlayCollectRewardAnimation {
public:
    Engine::WeakRef<Wallet> wallet;

protected:
    void InitBeforeAnimation(int amount) override;
    Engine::Task<void> StartIncrementation(int amount) override;

private:
    Common::Reward RewardOf(int amount) const;
};

} // namespace Quorvanel::Zolto
