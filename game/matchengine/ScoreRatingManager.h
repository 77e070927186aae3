#pragma once

#include "framework/configs/Bound.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/tools/InitializationState.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One possible reward of the star chest and its weight in the draw.
struct ScoreRatingRewardSettings {
    // A reward outside this bound is left out of the chest.
    static constexpr Common::Bound<int> WEIGHT{"weight", 0, 0, 1'000'000};

    std::string rewardId;
    int weight = 0;
};
QUORVANEL_SERIALIZE_RECORD(ScoreRatingRewardSettings, rewardId, weight)

// The scores between which a star fills.
struct ScoreRange {
    int previousScoreCompleted = 0;
    int nextScoreToComplete = 0;
};

// The rules of the end-of-match score rating: ascending score steps (reaching the i-th earns i + 1
// stars), the stars that fill the chest and the chest's weighted rewards, all from the remote
// configuration. Rules that failed to load leave the state None, which counts as rating switched off.
class ScoreRatingManager {
public:
    static constexpr const char* SCORE_RATING_ENABLED_REMOTE_CONFIG_KEY = "ScoreRatingEnabled";
    static constexpr const char* SCORE_RATING_REWARDS_REMOTE_CONFIG_KEY = "ScoreRatingRewards";
    static constexpr const char* SCORE_RATING_NSTARTOCOMPLETECHEST_REMOTE_CONFIG_KEY =
        "ScoreRatingNStarToCompleteChest";
    static constexpr const char* SCORE_RATING_SCORESTEPS_REMOTE_CONFIG_KEY = "ScoreRatingStarScoreSteps";
    // A star's score; a step outside is left out.
    static constexpr Common::Bound<int> SCORE_STEP{"", 0, 0, 100'000};
    static constexpr Common::Bound<int> STARS_TO_COMPLETE_CHEST{
        SCORE_RATING_NSTARTOCOMPLETECHEST_REMOTE_CONFIG_KEY, 10, 1, 1000};
    static constexpr const char* STARS_SOURCE_NAME = "GameScoreRating";
    static constexpr const char* CHEST_SINK_NAME = "ScoreRatingChestOpening";
    static constexpr const char* CHEST_REWARD_CONTEXT = "score_rating_reward";

    static void Initialize();
    static Common::InitializationState GetInitializationState() { return state_; }
    // The remote switch, and rules that loaded.
    static bool IsEnabled();

    static const std::vector<ScoreRatingRewardSettings>& ScoreRatingRewardConfigs() { return rewards_; }
    static int NStarToCompleteChest() { return nStarToCompleteChest_; }
    static const std::vector<int>& ScoreSteps() { return scoreSteps_; }

    // Position of the highest step reached, -1 when none (stars earned = this + 1).
    static int GetPreviousScoreCompletedIndex(int score);
    // Position of the first step above the score; the last position when all are reached.
    static int GetNextScoreToCompleteIndex(int score);
    static ScoreRange GetCurrentPlayerScoreRange(int score);
    static ScoreRange GetStarScoreRange(int starIndex);
    // One reward id drawn by weight; throws Engine::InvalidOperationException without rewards.
    static std::string GetRandomReward();
    // The share of a star's range that the score fills, in [0, 1]; a range with no width (at or above
    // the last step) counts as full.
    static float FillOf(int score, const ScoreRange& range);

    // The uniform draw in [0, 1) of the weighted pick (tests replace it).
    static void SetRandomSource(std::function<float()> source) { random_ = std::move(source); }
    static void ResetForTests();

private:
    static inline Common::InitializationState state_ = Common::InitializationState::None;
    static inline std::vector<ScoreRatingRewardSettings> rewards_;
    static inline int nStarToCompleteChest_ = 0;
    static inline std::vector<int> scoreSteps_;
    static inline std::function<float()> random_;
};

} // namespace Quorvanel::Zolto
