/*
 * Loads the star rating's rules from the remote configuration and answers questions about them:
 * which steps a score has reached, how full a star is and which reward the chest gives. All state
 * is static, so Initialize must succeed before the answers mean anything; until then the lists are
 * empty and IsEnabled is false. The range queries build on the two index searches, and FillOf
 * turns such a range into a share for display.
 */
#include "game/matchengine/ScoreRatingManager.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"
#include "engine/core/ServiceResets.h"
#include "framework/configs/BoundedReader.h"
#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

namespace Quorvanel::Zolto {

namespace {

// Used when no random source has been set. Each call seeds a new generator from the device, so no
// generator state is kept between draws.
float UniformDraw() {
    std::random_device device;
    std::mt19937 generator(device());
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

} // namespace

void ScoreRatingManager::Initialize() {
    // The static local makes the registration happen once, however often Initialize runs.
    [[maybe_unused]] static const bool registered = Engine::ServiceResets::Register(&ResetForTests);
    // A failed load puts the state back to None, so a later call passes this check and tries
    // again; a call after a success only logs.
    if (state_ != Common::InitializationState::None) {
        Common::Log::Warning(
            "Trying to initialize twice ScoreRatingManager. Action: ensure you call Initialize only one "
            "time");
        return;
    }
    state_ = Common::InitializationState::IsInitializing;
    try {
        using Common::BoundedReader;
        const std::string rewardEntries = std::string(SCORE_RATING_REWARDS_REMOTE_CONFIG_KEY) + "/[]";
        rewards_ = BoundedReader::Records<ScoreRatingRewardSettings>(
            Engine::ParseExternalJson(
                Common::RemoteConfigManager::GetString(SCORE_RATING_REWARDS_REMOTE_CONFIG_KEY)),
            rewardEntries);
        // Drops the entries whose weight does not pass the bound before any draw can sum them.
        std::erase_if(rewards_, [&rewardEntries](const ScoreRatingRewardSettings& reward) {
            return !BoundedReader::Keeps(reward.weight, ScoreRatingRewardSettings::WEIGHT, rewardEntries);
        });
        nStarToCompleteChest_ = BoundedReader::GetInt(STARS_TO_COMPLETE_CHEST);
        // steps that do not parse switch the rating off; a step outside its bound is left out
        scoreSteps_ = BoundedReader::Entries(Engine::ParseExternalJson(Common::RemoteConfigManager::GetString(
                                                 SCORE_RATING_SCORESTEPS_REMOTE_CONFIG_KEY)),
                                             SCORE_STEP, SCORE_RATING_SCORESTEPS_REMOTE_CONFIG_KEY);
        state_ = Common::InitializationState::Initialized;
    } catch (...) {
        // A failure can come after some rules were already stored, for example rewards read but
        // steps not parsed. Everything is emptied so that no half-loaded set stays behind.
        rewards_.clear();
        scoreSteps_.clear();
        nStarToCompleteChest_ = 0;
        state_ = Common::InitializationState::None;
        Common::Log::Exception(
            Engine::Exception("Fail to get/parse one of the ScoreRatingManager configs from remote settings. "
                              "Action: ensure the "
                              "key exist and contains the right json format",
                              std::current_exception()));
    }
}

bool ScoreRatingManager::IsEnabled() {
    // The state is tested first, so the remote switch is not read until the rules have loaded.
    return state_ == Common::InitializationState::Initialized &&
           Common::RemoteConfigManager::GetBool(SCORE_RATING_ENABLED_REMOTE_CONFIG_KEY);
}

int ScoreRatingManager::GetPreviousScoreCompletedIndex(int score) {
    int reached = -1;
    for (int i = 0; i < static_cast<int>(scoreSteps_.size()); ++i) {
        if (scoreSteps_[i] <= score)
            reached = i;
    }
    if (reached < 0)
        return -1;
    // The first position holding that value.
    const auto first = std::find(scoreSteps_.begin(), scoreSteps_.end(), scoreSteps_[reached]);
    // Equal steps are answered with the first of them: with steps 100, 200, 200, 300 and a score
    // of 250 the loop stops at position 2, and the search gives 1.
    return static_cast<int>(first - scoreSteps_.begin());
}

int ScoreRatingManager::GetNextScoreToCompleteIndex(int score) {
    for (int i = 0; i < static_cast<int>(scoreSteps_.size()); ++i) {
        if (scoreSteps_[i] > score)
            return i;
    }
    // With no steps this is -1, so callers must rule out an empty list before using the result as
    // an index.
    return static_cast<int>(scoreSteps_.size()) - 1;
}

ScoreRange ScoreRatingManager::GetCurrentPlayerScoreRange(int score) {
    if (scoreSteps_.empty())
        return {};
    // With steps 100, 200, 300 a score of 50 gives 0 to 100, 250 gives 200 to 300, and 350 gives
    // 300 to 300, the range without width that FillOf treats as full.
    const int previous = GetPreviousScoreCompletedIndex(score);
    const int next = GetNextScoreToCompleteIndex(score);
    return {previous >= 0 ? scoreSteps_[previous] : 0, scoreSteps_[next]};
}

ScoreRange ScoreRatingManager::GetStarScoreRange(int starIndex) {
    if (starIndex < 0 || starIndex >= static_cast<int>(scoreSteps_.size()))
        return {};
    // The first star has no step before it and fills from 0.
    return {starIndex == 0 ? 0 : scoreSteps_[starIndex - 1], scoreSteps_[starIndex]};
}

float ScoreRatingManager::FillOf(int score, const ScoreRange& range) {
    const int width = range.nextScoreToComplete - range.previousScoreCompleted;
    if (width <= 0)
        return 1.0f;
    // A score of 250 in the range 200 to 300 gives 50 / 100 = 0.5; scores outside the range are
    // held at 0 or 1.
    return std::clamp(static_cast<float>(score - range.previousScoreCompleted) / static_cast<float>(width),
                      0.0f, 1.0f);
}

std::string ScoreRatingManager::GetRandomReward() {
    if (rewards_.empty())
        throw Engine::InvalidOperationException(
            "The star chest has no rewards. Action: check the remote key ScoreRatingRewards");
    float total = 0.0f;
    for (const auto& reward : rewards_)
        total += static_cast<float>(reward.weight);
    // The draw is scaled to the sum of weights and each weight is taken off in turn until nothing
    // remains. With weights 1 and 3 a draw of 0.5 gives 2; the first leaves 1, the second leaves
    // -2 and is picked.
    float remaining = (random_ ? random_() : UniformDraw()) * total;
    for (const auto& reward : rewards_) {
        remaining -= static_cast<float>(reward.weight);
        if (remaining <= 0.0f)
            return reward.rewardId;
    }
    Common::Log::Warning(
        "GetRandomFromWeightedValues: Should not happen. We'll return the first value of the array.");
    return rewards_.front().rewardId;
}

void ScoreRatingManager::ResetForTests() {
    state_ = Common::InitializationState::None;
    rewards_.clear();
    nStarToCompleteChest_ = 0;
    scoreSteps_.clear();
    // Without a source, GetRandomReward goes back to UniformDraw.
    random_ = nullptr;
}

} // namespace Quorvanel::Zolto
