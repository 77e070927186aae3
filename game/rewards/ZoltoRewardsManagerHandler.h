#pragma once

#include "framework/rewards/IRewardsManagerHandler.h"

namespace Quorvanel::Zolto {

// The game's reward types for the rewards service: their ids, flags and icons, and where each is
// granted (wallet, XP, collection items, event points). Holds no state.
class ZoltoRewardsManagerHandler : public Common::IRewardsManagerHandler {
public:
    static constexpr const char* EXTRA_ROLL = "EXTRA_ROLL";
    static constexpr const char* COIN = "COIN";
    static constexpr const char* XP = "XP";
    static constexpr const char* DICE_SKIN = "DICE_SKIN";
    static constexpr const char* AVATAR = "AVATAR";
    static constexpr const char* EVENT_POINT = "EVENT_POINT";
    static constexpr const char* EVENT_POINTS_EVENT_ID = "eventPointsEventId";
    // Coins for an item already owned whose collection entry gives no price.
    static constexpr int DUPLICATE_ITEM_COINS = 200;
    static constexpr int DUPLICATE_ITEM_COST_DIVISOR = 5;

    Common::RewardConfigTable GetConfig() override;
    Common::Reward GiveReward(const Common::Reward& reward, const std::string& sourceName) override;
    Engine::Task<void> OpenRewardPopup(Common::Reward reward, std::string rewardedAdsContext,
                                       std::string claimPrecizeContext, bool allowDouble) override;
    bool DoFastRewardAnim(const Common::Reward& reward, glm::vec3 sourcePosition) override;

private:
    static Common::Reward GiveItem(const Common::Reward& reward, const std::string& sourceName);
    static Common::Reward GiveEventPoints(const Common::Reward& reward, const std::string& sourceName);
};

} // namespace Quorvanel::Zolto
