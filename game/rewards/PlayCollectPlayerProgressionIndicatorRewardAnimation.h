#pragma once

#include "engine/scene/WeakRef.h"
#include "framework/progression/PlayerProgressionIndicator.h"
#include "game/rewards/PlayCollectRewardAnimation.h"

namespace Quorvanel::Zolto {

// The collect animation of the level and XP indicator: it starts from the XP before the reward and
// fills the bar through every level crossed, with the XP-bar loop sound.
class PlayCollectPlayerProgressionIndicatorRewardAnimation : public PlayCollectRewardAnimation {
public:
    Engine::WeakRef<Common::PlayerProgressionIndicator> rankIndicator;

protected:
    void InitBeforeAnimation(int amount) override;
    Engine::Task<void> StartIncrementation(int amount) override;
};

} // namespace Quorvanel::Zolto
