/*
 * Tracks what a month's trophies are worth, what the player has been shown of them and which
 * rewards are collected. Wins raise the counts in the state, the settings turn counts into a
 * value, and the separately stored last seen value decides whether the next threshold can be
 * collected. Setters and collection change the state first and raise Updated afterwards, so a
 * subscriber reads the new state.
 */
#include "game/tournament/TournamentTrophiesInMonthController.h"

#include "engine/core/Exceptions.h"
#include "framework/rewards/RewardsManager.h"
#include "framework/timing/DateTimeNowProvider.h"
#include "game/tournament/TournamentTrophiesSettings.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

namespace {

const TournamentTrophiesSettings& Settings() { return TournamentTrophiesSettings::Instance(); }

} // namespace

// The throw matters to loading: a stored key such as "2024_13" parses as two numbers and is turned
// down here.
TournamentTrophiesInMonthController::TournamentTrophiesInMonthController(TournamentTrophiesState state,
                                                                         int year, int month)
    : state_(std::move(state)), year_(year), month_(month) {
    if (month < 1 || month > 12)
        throw Engine::ArgumentOutOfRangeException(
            "Must be between 1 and 12 (both included) (Parameter 'month')");
}

// With 3 thresholds, a collected index of 2 makes the next one 3, which completes the month.
bool TournamentTrophiesInMonthController::IsCompleted() const {
    return LastSeenIndexWithoutRewardCollected() >= Settings().GetIndexesCount();
}

int TournamentTrophiesInMonthController::LastSeenTrophiesValue() const {
    return IsCompleted() ? Settings().GetTrophiesValue(state_.WonRoundTypesToCounts)
                         : state_.LastSeenTrophiesValue;
}

void TournamentTrophiesInMonthController::SetLastSeenTrophiesValue(int value) {
    state_.LastSeenTrophiesValue = value;
    RaiseUpdated();
}

// The maximum keeps the value from dropping below what was already shown: if the settings now
// credit 40 and the player has seen 50, the result stays 50.
int TournamentTrophiesInMonthController::TrophiesValue() const {
    return std::max(Settings().GetTrophiesValue(state_.WonRoundTypesToCounts), LastSeenTrophiesValue());
}

void TournamentTrophiesInMonthController::SetLastSeenIndexWithCollectedReward(int index) {
    state_.LastSeenIndexWithCollectedReward = index;
    RaiseUpdated();
}

bool TournamentTrophiesInMonthController::TryGetTrophiesValueRangeForLastSeenIndexWithoutRewardCollected(
    Common::Range& range) const {
    return Settings().TryGetTrophiesValueRangeForIndex(LastSeenIndexWithoutRewardCollected(), range);
}

bool TournamentTrophiesInMonthController::TryGetRewardForLastSeenIndex(Common::Reward& reward) const {
    if (IsCompleted()) {
        reward = {};
        return false;
    }
    reward = Settings().GetRewardForIndex(LastSeenIndexWithoutRewardCollected());
    return true;
}

// The range decides the result, and the reward stays empty when there is none to give.
bool TournamentTrophiesInMonthController::
    TryGetTrophiesValueRangeAndRewardForLastSeenIndexWithoutRewardCollected(
        Common::Range& range, std::optional<Common::Reward>& reward) const {
    reward.reset();
    if (!TryGetTrophiesValueRangeForLastSeenIndexWithoutRewardCollected(range))
        return false;
    Common::Reward found;
    if (TryGetRewardForLastSeenIndex(found))
        reward = found;
    return true;
}

bool TournamentTrophiesInMonthController::CanCollectLastSeenIndexRewardFromLastSeenTrophiesValue() const {
    Common::Range range;
    // The end of the range is the threshold itself, and reaching it exactly is enough: with a
    // range of 10 to 30, a last seen value of 30 collects and 29 does not.
    return TryGetTrophiesValueRangeForLastSeenIndexWithoutRewardCollected(range) &&
           range.end <= static_cast<float>(LastSeenTrophiesValue());
}

bool TournamentTrophiesInMonthController::LastSeenIsUpToDate() const {
    return LastSeenTrophiesValue() == TrophiesValue() &&
           state_.WonRoundTypesToCounts == state_.LastSeenWonRoundTypesToCounts &&
           !CanCollectLastSeenIndexRewardFromLastSeenTrophiesValue();
}

bool TournamentTrophiesInMonthController::IsCompletedOrEndTimeIsReached() const {
    if (IsCompleted())
        return true;
    const auto now = Common::DateTimeNowProvider::GetNow()();
    // The year is compared first, so January 2025 ends December 2024 although 1 is less than 12. A
    // clock set before the month does not end it.
    return now.Year() > year_ || (now.Year() == year_ && now.Month() > month_);
}

void TournamentTrophiesInMonthController::RegisterTrophy(TournamentRoundType roundType) {
    if (roundType == TournamentRoundType::None)
        return;
    ++state_.WonRoundTypesToCounts[roundType];
    RaiseUpdated();
}

void TournamentTrophiesInMonthController::UpdateLastSeenWonRoundTypesToCount(TournamentRoundType roundType) {
    const auto won = state_.WonRoundTypesToCounts.find(roundType);
    // Copies the full count instead of adding one, so a repeated call leaves the same number.
    state_.LastSeenWonRoundTypesToCounts[roundType] =
        won == state_.WonRoundTypesToCounts.end() ? 0 : won->second;
    RaiseUpdated();
}

bool TournamentTrophiesInMonthController::TryCollectLastSeenIndexRewardFromPreviousSeenTrophiesValue(
    std::vector<Common::Reward>& rewards, std::string& collectAnalyticsID) {
    rewards.clear();
    collectAnalyticsID.clear();
    Common::Reward reward;
    if (!CanCollectLastSeenIndexRewardFromLastSeenTrophiesValue() || !TryGetRewardForLastSeenIndex(reward))
        return false;
    rewards.push_back(reward);
    // The name is built before the index moves: with index 1 collected, the next is 2 and the name
    // ends in 3.
    collectAnalyticsID =
        fmt::format("tourn_progression_reward_{0}", LastSeenIndexWithoutRewardCollected() + 1);
    // Granting comes before the increment, so an exception here leaves the index where it was. One
    // call collects one threshold; a player who has passed several needs a call for each.
    Common::RewardsManager::Instance().GiveRewards(rewards, collectAnalyticsID);
    ++state_.LastSeenIndexWithCollectedReward;
    RaiseUpdated();
    return true;
}

} // namespace Quorvanel::Zolto
