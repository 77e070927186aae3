#pragma once

#include "framework/rewards/Reward.h"

#include <string>

namespace Quorvanel::Zolto {

// How a granted reward reads on the game's popups: "+100 Coins", "+2 Extra rolls", "New dice: Ruby".
class RewardTexts {
public:
    static std::string Describe(const Common::Reward& reward);
};

} // namespace Quorvanel::Zolto
