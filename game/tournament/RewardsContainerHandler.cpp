/*
 * Rebuilds a row of reward views from templates whenever the list of rewards differs from the last
 * one set. The last list is kept in rewards_, which serves both as the public value and as the
 * check against needless rebuilding.
 */
#include "game/tournament/RewardsContainerHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/tournament/ZoltoRewardView.h"

namespace Quorvanel::Zolto {

void RewardsContainerHandler::SetRewards(const std::vector<Common::Reward>& rewards) {
    if (rewards_ && *rewards_ == rewards)
        return;
    Engine::SceneObject* container = rewardsContainer.Get();
    if (container == nullptr) {
        Common::Log::Error("The rewards container is missing. Action: set rewardsContainer in the template",
                           &Owner());
        // Remembered even though nothing was shown, so setting the same list again returns early
        // and does not repeat the error.
        rewards_ = rewards;
        return;
    }
    const auto children = container->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        (*child)->SetParent(nullptr, false);
        Engine::SceneObject::Destroy(*child);
    }
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        Engine::SceneObject* copy = rewardViewTemplate ? rewardViewTemplate->Instantiate(container) : nullptr;
        if (auto* view = copy ? copy->GetComponent<ZoltoRewardView>() : nullptr)
            view->SetReward(rewards[i]);
        else
            Common::Log::Error(
                "The reward view template gives no ZoltoRewardView. Action: set a reward view "
                "template",
                &Owner());
        // A plus follows every reward but the last: with three rewards, indexes 0 and 1 get one
        // and index 2 does not, as 3 < 3 fails.
        if (plusSymbolTemplate && i + 1 < rewards.size())
            plusSymbolTemplate->Instantiate(container);
    }
    rewards_ = rewards;
}

} // namespace Quorvanel::Zolto
