/*
 * Answers a reward's type-dependent questions from RewardsManager's current config, so these calls
 * throw before Initialize or for an unknown type.
 */
#include "framework/rewards/Reward.h"

#include "framework/rewards/RewardsManager.h"

namespace Quorvanel::Common {

std::string Reward::Suffix() const { return RewardsManager::Instance().GetConfigForType(type).Suffix; }
std::string Reward::RewardIcon() const {
    return RewardsManager::Instance().GetConfigForType(type).RewardIcon;
}
bool Reward::CanBeMultiplied() const {
    return RewardsManager::Instance().GetConfigForType(type).CanBeMultiplied;
}
bool Reward::HasAmount() const { return RewardsManager::Instance().GetConfigForType(type).HasAmount; }

// A named reward's amount is left out: "red" with suffix "_DICE_SKIN" gives "red_DICE_SKIN".
std::string Reward::Id() const { return (name.empty() ? std::to_string(amount) : name) + Suffix(); }

} // namespace Quorvanel::Common
