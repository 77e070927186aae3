#pragma once

#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "framework/progression/PlayerProgression.h"
#include "framework/rewards/GrantRecord.h"
#include "framework/rewards/Reward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// The player's cumulated XP and the level table (a downloadable config) that turns it into a level;
// level rewards are granted once, when the game shows the level-up.
class PlayerProgressionManager final : public ConfigWithDownloadableContentLoader {
public:
    static constexpr const char* EXPERIENCE_POINTS_KEY = "experiencePoints";
    static constexpr const char* LAST_LEVEL_REWARDED_KEY = "rankRewarded";
    static constexpr const char* PREVIOUS_LEVEL_PROGRESSION_KEY = "previousLevelProgression";
    static constexpr const char* ENABLED_REMOTE_KEY = "playerProgressionEnabled";
    static constexpr int NEAR_LEVEL_UP_XP = 50;
    // The levels whose rewards were granted, by rank.
    static constexpr GrantKind LEVEL_UP_GRANTS{"grantedLevelUps", 1000};

    struct ProgressionState {
        PlayerProgression Current;
        std::optional<PlayerProgression> Next;
    };

    static PlayerProgressionManager& Instance();
    static void ResetForTests();

    // The form without a key is not available: throws Engine::NotImplementedException.
    Engine::Task<void> Initialize() override;
    Engine::Task<void> Initialize(std::string remoteConfigKey);
    void OnUnload() override;
    std::string RemoteConfigKey() const override;

    const std::vector<PlayerProgression>& Levels() const { return levels_; }
    const std::string& ConfigName() const { return configName_; }
    std::string remoteConfigKeyFromSO;

    // The saved XP, never below 0.
    int Xp() const;
    // Clamped to 0 and the table's largest XP and saved at once. Without a table it is only kept from
    // going below 0.
    void SetXp(int value);
    // Xp() + amount, added in 64 bits, then stored as SetXp does.
    void AddXp(std::int64_t amount);
    int Level();
    int LevelMax() const;
    int LastLevelRewarded() const;
    // Saved at once. Lowering it (a tester tool) lets the levels above be rewarded again.
    void SetLastLevelRewarded(int level);
    bool IsEnabled() const;
    bool IsNearLevelUp();
    bool IsLevelMax();

    // -1 stands for the saved XP.
    ProgressionState GetPlayerProgressionForXp(int xp = -1);
    static ProgressionState GetPlayerProgressionForXp(std::vector<PlayerProgression>& levels, int xp);
    float GetInBetweenLevelsProgressForXP(int xp);
    int GetXpForLevelAndInBetweenLevelsProgression(int level, float progress);
    PlayerProgression GetPlayerProgressionAtLevel(int levelStartAtOne) const;
    // Grants the level's rewards once: a level already rewarded raises, and a level whose grant is
    // recorded though the last rewarded level was not saved past it grants nothing and is confirmed.
    std::vector<Reward> GiveRewardsForLevel(int levelStartAtOne);

protected:
    // The new table replaces the one in use only once it is whole: rows that do not read or lie outside
    // their bounds are left out, and a table that cannot place the player's saved progression (shorter
    // than the player's level) is refused with the one in use kept.
    void ParseConfig(const ConfigWithDownloadableContent& config) override;

private:
    // The XP that keeps the saved progression on `table`, when the table would lower it; throws when the
    // table has no row for the saved level.
    std::optional<int> XpKeepingProgression(std::vector<PlayerProgression>& table) const;

    std::string remoteConfigKeyFromInitialize_;
    std::vector<PlayerProgression> levels_;
    std::string configName_;
};

} // namespace Quorvanel::Common
