/*
 * Sets up and clears one side's match record and answers questions about it. The total score and
 * the five-of-a-kind answers are worked out from the lists of boxes and rolls at each call, so
 * there is no stored result to refresh when those lists change.
 */
#include "game/match/PlayerState.h"

#include "engine/core/Exceptions.h"
#include "engine/core/SaturatedInt.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Quorvanel::Zolto {

PlayerState PlayerState::Default(const User& user) {
    PlayerState state;
    state.user = user;
    state.savedCombinations.reserve(DICE_COMBINATION_TYPE_COUNT);
    // Each -1 stays until Reset puts in the limits its caller passes.
    state.remainingBonusRollsPerTurn = -1;
    state.remainingFreeRolls = -1;
    state.remainingAdsRolls = -1;
    return state;
}

// Clears the progress of the match but leaves `user` as it is.
void PlayerState::Reset(int maxBonusRollsPerTurn, int maxFreeRollsPerGame, int maxAdsRollsPerGame) {
    currentRoll = 0;
    remainingBonusRollsPerTurn = maxBonusRollsPerTurn;
    remainingFreeRolls = maxFreeRollsPerGame;
    remainingAdsRolls = maxAdsRollsPerGame;
    usedExtraRolls = 0;
    usedFreeRolls = 0;
    usedAdsRolls = 0;
    savedCombinations.clear();
    rollsToDiceValues = {};
    lockedDiceIndexes = {};
    bonusScore = 0;
    isMyTurn = false;
}

int PlayerState::score() const {
    // Summed in 64 bits: a saved match is outside data whose box scores may be anything an int holds,
    // and no list that fits in memory adds up beyond 64 bits; the total is held to the int range.
    std::int64_t total = bonusScore;
    for (const auto& saved : savedCombinations)
        total += saved.value.score;
    return Engine::SaturatedInt(total);
}

// The reference points into the roll list, so adding a roll or calling Reset can leave it
// dangling; copy the values to keep them longer.
const std::vector<int>& PlayerState::LastRollDiceValues() const {
    if (rollsToDiceValues.empty()) {
        throw Engine::InvalidOperationException(
            "PlayerState has no roll yet. Action: read the last roll only after a roll.");
    }
    return rollsToDiceValues.back();
}

// Unlike the dice values, missing locks are no error and give an empty list.
std::vector<int> PlayerState::LastLockedDiceIndexes() const {
    return lockedDiceIndexes.empty() ? std::vector<int>{} : lockedDiceIndexes.back();
}

bool PlayerState::AreCurrentDicesAZoltaze() const {
    if (rollsToDiceValues.empty())
        return false;
    const auto& last = rollsToDiceValues.back();
    // The emptiness test is needed because all_of is true for an empty range.
    return !last.empty() &&
           std::all_of(last.begin(), last.end(), [&](int face) { return face == last.front(); });
}

bool PlayerState::HasAlreadySavedZoltaze() const {
    return std::any_of(savedCombinations.begin(), savedCombinations.end(), [](const SavedCombination& saved) {
        // A Zolto box filled with 0 does not count.
        return saved.key == DiceCombinationType::Zolto && saved.value.score > 0;
    });
}

// Five threes with 50 in the Zolto box give true; with 0 there, false. While the roll that filled
// the box is still the last one listed, this is already true.
bool PlayerState::HasZoltoBonus() const { return AreCurrentDicesAZoltaze() && HasAlreadySavedZoltaze(); }

} // namespace Quorvanel::Zolto
