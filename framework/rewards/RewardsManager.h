#pragma once

#include "engine/core/Task.h"
#include "engine/scene/SceneObject.h"
#include "framework/rewards/GrantRecord.h"
#include "framework/rewards/IRewardsManagerHandler.h"
#include "framework/tools/InitializationState.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvanel::Common {

// Turns reward ids ("100_COIN", "red_DICE_SKIN") into rewards by the game's table of types, grants them
// with a named source and shows them to the player through the game's handler.
class RewardsManager {
public:
    static RewardsManager& Instance();

    // Keeps the handler (a later call replaces it).
    void Initialize(std::shared_ptr<IRewardsManagerHandler> handler);
    InitializationState GetInitializationState() const { return state_; }
    IRewardsManagerHandler* Handler() const { return handler_.get(); }

    std::vector<Reward> ParseRewards(const std::vector<std::string>* rewardIDs);
    std::vector<Reward> ParseRewards(const std::vector<std::string>& rewardIDs) {
        return ParseRewards(&rewardIDs);
    }
    // Throws Engine::ArgumentOutOfRangeException when the id gives no reward.
    Reward ParseReward(const std::string& rewardID);

    std::vector<Reward> GiveRewards(const std::vector<std::string>& rewardIDs, const std::string& sourceName);
    std::vector<Reward> GiveRewards(const std::vector<Reward>& rewards, const std::string& sourceName);
    // The same for a grant with a cause: a cause already recorded grants nothing (logged) and answers an
    // empty list; otherwise the rewards are granted and the cause is recorded in the same store, so
    // the caller's next save holds both.
    std::vector<Reward> GiveRewards(const std::vector<Reward>& rewards, const std::string& sourceName,
                                    const GrantKey& cause);

    // Grants every reward again from its id (with claimPrecizeContext as the source), then shows what was
    // granted.
    Engine::Task<void> ClaimThenDisplay(std::vector<Reward> rewards, std::string rewardedAdsContext,
                                        std::string claimPrecizeContext, bool allowDouble,
                                        Engine::SceneObject* fastRewardSourceGo, bool allowFastRewardAnim);
    // Shows the rewards one after another: a quick animation when allowed and accepted, else a popup.
    // The quick animations start where the source object is on screen (its rectangle's pivot for a UI
    // object, its world position otherwise).
    Engine::Task<void> Display(std::vector<Reward> rewards, std::string rewardedAdsContext,
                               std::string claimPrecizeContext, bool allowDouble,
                               Engine::SceneObject* fastRewardSourceGo, bool allowFastRewardAnim);

    RewardConfig GetConfigForType(std::string_view type);

    void ResetForTests();

private:
    void ThrowIfNotInitialized() const;
    void AppendRewardsOf(const std::string& rewardID, const RewardConfigTable& table,
                         std::vector<Reward>& rewards);

    InitializationState state_ = InitializationState::None;
    std::shared_ptr<IRewardsManagerHandler> handler_;
};

} // namespace Quorvanel::Common
