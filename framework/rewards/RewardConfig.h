#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// How the ids of one reward type read and what the game may do with them.
struct RewardConfig {
    // The end of every id of the type, separator included ("_COIN").
    std::string Suffix;
    // True: ids are an amount followed by the suffix; false: an item id followed by the suffix.
    bool HasAmount = true;
    bool CanBeMultiplied = false;
    std::string RewardIcon;
};

// Reward type to config, in the order in which parsing tries the types.
using RewardConfigTable = std::vector<std::pair<std::string, RewardConfig>>;

} // namespace Quorvanel::Common
