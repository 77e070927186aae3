#pragma once

#include "engine/scene/Component.h"
#include "framework/rewards/Reward.h"

#include <optional>

namespace Quorvanel::Common {

// The base of the views that draw one reward: setting a reward redraws unless it equals the one shown.
class BaseRewardView : public Engine::Component {
public:
    const std::optional<Reward>& GetReward() const { return reward_; }
    void SetReward(const Reward& reward) {
        const bool same = reward_.has_value() && *reward_ == reward;
        reward_ = reward;
        if (!same) {
            UpdateView();
        }
    }

protected:
    virtual void UpdateView() = 0;

private:
    std::optional<Reward> reward_;
};

} // namespace Quorvanel::Common
