/*
 * Walks the reward rows of the levels already rewarded and unlocks the named rewards that are
 * still locked. It keeps no record of its own: the IsUnlocked check decides what is missing, so
 * rewards found unlocked are passed over on a repeated run.
 */
#include "game/home/screen/LevelRewardsCatchUp.h"

#include "framework/progression/PlayerProgressionManager.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/tools/Log.h"
#include "framework/unlockables/UnlockablesManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Zolto {

void LevelRewardsCatchUp::GiveUnlockedRewardsIfNecessary() {
    auto& progression = Common::PlayerProgressionManager::Instance();
    auto& rewards = Common::RewardsManager::Instance();
    if (progression.Levels().empty() ||
        rewards.GetInitializationState() != Common::InitializationState::Initialized)
        return;
    // A level above the last rewarded one is still owed: its level-up grants it, with its popup.
    const int lastRewarded = std::min(progression.Level(), progression.LastLevelRewarded());
    // Levels count from 1 and the bound is included: at level 5 with 7 recorded as last rewarded,
    // the minimum is 5 and rows 1 to 5 are read. A bound of 0 skips the loop.
    for (int level = 1; level <= lastRewarded; ++level) {
        const Common::PlayerProgression row = progression.GetPlayerProgressionAtLevel(level);
        if (row.Rewards.empty())
            continue;
        for (const Common::Reward& reward : rewards.ParseRewards(row.Rewards)) {
            // An amount has no unlocked state to test here, so granting it could pay the player
            // twice.
            if (reward.HasAmount() || Common::UnlockablesManager::IsUnlocked(reward.name))
                continue;
            Common::Log::Info(
                fmt::format("[LevelUpPopup] Unlocking {0} for passing level {1} as it was supposed to be "
                            "unlocked at level {2}",
                            reward.name, lastRewarded, level));
            Common::UnlockablesManager::Unlock(reward.name, UNLOCK_SOURCE);
        }
    }
}

} // namespace Quorvanel::Zolto
