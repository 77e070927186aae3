#include "game/rewards/RewardTexts.h"

#include "game/collection/CosmeticNames.h"
#include "game/rewards/ZoltoRewardsManagerHandler.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

std::string RewardTexts::Describe(const Common::Reward& reward) {
    using Handler = ZoltoRewardsManagerHandler;
    if (reward.type == Handler::COIN)
        return fmt::format("+{0} Coins", reward.amount);
    if (reward.type == Handler::EXTRA_ROLL)
        return fmt::format("+{0} Extra {1}", reward.amount, reward.amount == 1 ? "roll" : "rolls");
    if (reward.type == Handler::XP)
        return fmt::format("+{0} XP", reward.amount);
    if (reward.type == Handler::EVENT_POINT)
        return fmt::format("+{0} Event points", reward.amount);
    if (reward.type == Handler::DICE_SKIN)
        return "New dice: " + CosmeticNames::DisplayName(reward.name);
    if (reward.type == Handler::AVATAR)
        return "New avatar: " + CosmeticNames::DisplayName(reward.name);
    return reward.name.empty() ? fmt::format("+{0} {1}", reward.amount, reward.type) : reward.name;
}

} // namespace Quorvanel::Zolto
