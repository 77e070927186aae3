#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "framework/rewards/Reward.h"
#include "framework/tools/ObjectTemplate.h"

#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

// A row of reward views (ZoltoRewardView) with an optional "+" between two rewards. Showing a list equal
// to the one shown keeps the views as they are.
class RewardsContainerHandler : public Engine::Component {
public:
    Engine::WeakRef<Engine::SceneObject> rewardsContainer;
    Common::ObjectTemplatePtr rewardViewTemplate;
    Common::ObjectTemplatePtr plusSymbolTemplate;

    // None until the first SetRewards.
    const std::optional<std::vector<Common::Reward>>& Rewards() const { return rewards_; }
    void SetRewards(const std::vector<Common::Reward>& rewards);

private:
    std::optional<std::vector<Common::Reward>> rewards_;
};

} // namespace Quorvanel::Zolto
