#pragma once

#include "framework/configs/Bound.h"
#include "framework/downloads/ConfigWithDownloadableContentLoader.h"
#include "framework/rewards/Reward.h"
#include "framework/timing/Range.h"
#include "game/tournament/TournamentRoundType.h"
#include "game/tournament/TournamentTrophiesValueToReward.h"

#include <map>
#include <vector>

namespace Quorvanel::Zolto {

// The monthly trophies ladder (the downloadable config "tournamentTrophiesValueToRewardsConfig": thresholds
// sorted by value, each with one reward) and the points of one trophy per round type
// ("tournamentTrophyValueSettings"). Main thread only.
class TournamentTrophiesSettings final : public Common::ConfigWithDownloadableContentLoader {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "tournamentTrophiesValueToRewardsConfig";
    static constexpr const char* TROPHY_VALUE_SETTINGS_KEY = "tournamentTrophyValueSettings";
    // The trophies one won round is worth; a month of rounds stays far from overflowing.
    static constexpr Common::Bound<int> TROPHY_VALUE{"", 0, 0, 1000};
    static constexpr const char* ENABLED_KEY = "tournamentTrophyEnabled";

    static TournamentTrophiesSettings& Instance();
    static void ResetForTests();

    std::string RemoteConfigKey() const override { return REMOTE_CONFIG_KEY; }

    // The remote switch, the settings initialized and at least one threshold; read anew every time.
    bool Enabled() const;
    const std::vector<TournamentTrophiesValueToReward>& Thresholds() const { return thresholds_; }
    const std::map<TournamentRoundType, int>& WonRoundTypeToTrophyValue() const {
        return wonRoundTypeToTrophyValue_;
    }
    int GetTrophiesValue(const std::map<TournamentRoundType, int>& roundTypesToWinCounts) const;
    // From the previous threshold's value (0 for the first) to this one's; false and (0, 0) outside the list.
    bool TryGetTrophiesValueRangeForIndex(int index, Common::Range& range) const;
    // The threshold's reward, or 100 coins (logged) when it is missing or cannot be read.
    Common::Reward GetRewardForIndex(int index) const;
    int GetIndexesCount() const { return static_cast<int>(thresholds_.size()); }

    static Common::Reward DefaultReward() { return Common::Reward("COIN", 100); }

protected:
    // Keeps the thresholds above 0, stably sorted; then reads the trophy values. An empty content, no
    // threshold left, or trophy values that cannot be read raise, and the last two leave no thresholds.
    void ParseConfig(const Common::ConfigWithDownloadableContent& config) override;

private:
    TournamentTrophiesSettings() = default;

    std::vector<TournamentTrophiesValueToReward> thresholds_;
    std::map<TournamentRoundType, int> wonRoundTypeToTrophyValue_;
};

} // namespace Quorvanel::Zolto
