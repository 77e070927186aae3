#pragma once

#include "engine/core/Task.h"
#include "framework/rewards/Reward.h"
#include "framework/rewards/RewardConfig.h"

#include <glm/vec3.hpp>

#include <string>

namespace Quorvanel::Common {

// What the game tells the rewards service: its reward types, how a reward is granted and how it is shown.
class IRewardsManagerHandler {
public:
    virtual ~IRewardsManagerHandler() = default;

    // Read at every lookup and every parse.
    virtual RewardConfigTable GetConfig() = 0;
    // Grants one reward with the named source; returns what was actually granted. Throws when it cannot.
    virtual Reward GiveReward(const Reward& reward, const std::string& sourceName) = 0;
    // Shows one reward in a popup; completes when the popup has closed.
    virtual Engine::Task<void> OpenRewardPopup(Reward reward, std::string rewardedAdsContext,
                                               std::string claimPrecizeContext, bool allowDouble) = 0;
    // A quick animation from the world position; false when the reward needs the popup.
    virtual bool DoFastRewardAnim(const Reward& reward, glm::vec3 sourcePosition) = 0;
};

} // namespace Quorvanel::Common
