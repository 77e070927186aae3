#pragma once

#include "game/match/User.h"
#include "game/rules/CombinaisonScore.h"
#include "game/rules/DiceCombinationType.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Quorvanel::Zolto {

// One filled box: the key-value pair {key = box, value = its record}.
struct SavedCombination {
    DiceCombinationType key = DiceCombinationType::None;
    CombinaisonScore value;
};

// One side of a match: identity, scorecard, roll counters and the roll history of the whole match.
// A value record: copies never see later changes of the original.
struct PlayerState {
    User user;
    int currentRoll = 0;
    // The filled boxes in fill order.
    std::vector<SavedCombination> savedCombinations;
    // Points outside the boxes: the upper-section bonus and every extra five of a kind.
    int bonusScore = 0;
    bool hasUpperSectionBonus = false;
    bool isMyTurn = false;
    bool isWinner = false;
    int remainingBonusRollsPerTurn = 0;
    int remainingFreeRolls = 0;
    int remainingAdsRolls = 0;
    int usedExtraRolls = 0;
    int usedFreeRolls = 0;
    int usedAdsRolls = 0;
    // One array of the five faces per roll of the match, in throw order.
    std::vector<std::vector<int>> rollsToDiceValues;
    // One array per roll: the indexes of the dice locked for that roll.
    std::vector<std::vector<int>> lockedDiceIndexes;
    bool doubleLeaderboardScore = false;

    // A side that has not started: the remaining counters are -1 until a match's start sets them.
    static PlayerState Default(const User& user);

    // The start of a match; user, upper bonus flag, winner flag and doubled score stay.
    void Reset(int maxBonusRollsPerTurn, int maxFreeRollsPerGame, int maxAdsRollsPerGame);

    // Box scores plus bonusScore, held to the int range (a damaged save never wraps it negative).
    int score() const;
    // The current dice. Throws Engine::InvalidOperationException before the first roll.
    const std::vector<int>& LastRollDiceValues() const;
    // The locks of the last roll, empty when there is none.
    std::vector<int> LastLockedDiceIndexes() const;
    bool AreCurrentDicesAZoltaze() const;
    // The five-of-a-kind box holds more than 0.
    bool HasAlreadySavedZoltaze() const;
    // The current dice earn the +100 of a further five of a kind.
    bool HasZoltoBonus() const;
};

// The box is written as its number.
QUORVANEL_SERIALIZE_RECORD(SavedCombination, key, value)

// Keys in declaration order; the derived values are never written.
QUORVANEL_SERIALIZE_RECORD(PlayerState, user, currentRoll, savedCombinations, bonusScore,
                           hasUpperSectionBonus, isMyTurn, isWinner, remainingBonusRollsPerTurn,
                           remainingFreeRolls, remainingAdsRolls, usedExtraRolls, usedFreeRolls, usedAdsRolls,
                           rollsToDiceValues, lockedDiceIndexes, doubleLeaderboardScore)

} // namespace Quorvanel::Zolto
