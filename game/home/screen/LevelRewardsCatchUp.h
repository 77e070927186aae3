#pragma once

namespace Quorvanel::Zolto {

// Unlocks, once and silently, the named rewards (dice skins, avatars) of every level up to the last
// rewarded one that the player never received; counted rewards are never granted again. A level reached
// but not rewarded yet (the game closed during its level-up) is left to its level-up, which shows it.
class LevelRewardsCatchUp {
public:
    static constexpr const char* UNLOCK_SOURCE = "level_up_catchup";

    // Nothing without a level table or before the rewards are set up.
    static void GiveUnlockedRewardsIfNecessary();
};

} // namespace Quorvanel::Zolto
