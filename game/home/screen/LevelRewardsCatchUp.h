#pragma once

namespace Quorvanel::Zolto {

// Unlocks, once and silently, the named rewards (dice skins, avatars) of every level the player has
// passed but never received; counted rewards of passed levels are never granted again.
class LevelRewardsCatchUp {
public:
    static constexpr const char* UNLOCK_SOURCE = "level_up_catchup";

    // Nothing without a level table or before the rewards are set up.
    static void GiveUnlockedRewardsIfNecessary();
};

} // namespace Quorvanel::Zolto
