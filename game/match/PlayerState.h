#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "game/match/User.h"
#include "game/rules/CombinaisonScore.h"
#include "game/rules/DiceCombinationType.h"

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

    // Box scores plus bonusScore.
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

template <class Json>
void to_json(Json& json, const SavedCombination& pair) {
    json = Json::object();
    json["key"] = static_cast<int>(pair.key);
    json["value"] = pair.value;
}

template <class Json>
void from_json(const Json& json, SavedCombination& pair) {
    pair.key = static_cast<DiceCombinationType>(json.value("key", 0));
    const auto value = json.find("value");
    pair.value = value == json.end() || value->is_null() ? CombinaisonScore{} : value->template get<CombinaisonScore>();
}

// Keys in declaration order; the derived values are never written.
template <class Json>
void to_json(Json& json, const PlayerState& state) {
    json = Json::object();
    json["user"] = state.user;
    json["currentRoll"] = state.currentRoll;
    json["savedCombinations"] = state.savedCombinations;
    json["bonusScore"] = state.bonusScore;
    json["hasUpperSectionBonus"] = state.hasUpperSectionBonus;
    json["isMyTurn"] = state.isMyTurn;
    json["isWinner"] = state.isWinner;
    json["remainingBonusRollsPerTurn"] = state.remainingBonusRollsPerTurn;
    json["remainingFreeRolls"] = state.remainingFreeRolls;
    json["remainingAdsRolls"] = state.remainingAdsRolls;
    json["usedExtraRolls"] = state.usedExtraRolls;
    json["usedFreeRolls"] = state.usedFreeRolls;
    json["usedAdsRolls"] = state.usedAdsRolls;
    json["rollsToDiceValues"] = state.rollsToDiceValues;
    json["lockedDiceIndexes"] = state.lockedDiceIndexes;
    json["doubleLeaderboardScore"] = state.doubleLeaderboardScore;
}

template <class Json>
void from_json(const Json& json, PlayerState& state) {
    const auto user = json.find("user");
    state.user = user == json.end() || user->is_null() ? User{} : user->template get<User>();
    state.currentRoll = json.value("currentRoll", 0);
    state.savedCombinations.clear();
    if (const auto saved = json.find("savedCombinations"); saved != json.end() && !saved->is_null()) {
        for (const auto& item : *saved) state.savedCombinations.push_back(item.template get<SavedCombination>());
    }
    state.bonusScore = json.value("bonusScore", 0);
    state.hasUpperSectionBonus = json.value("hasUpperSectionBonus", false);
    state.isMyTurn = json.value("isMyTurn", false);
    state.isWinner = json.value("isWinner", false);
    state.remainingBonusRollsPerTurn = json.value("remainingBonusRollsPerTurn", 0);
    state.remainingFreeRolls = json.value("remainingFreeRolls", 0);
    state.remainingAdsRolls = json.value("remainingAdsRolls", 0);
    state.usedExtraRolls = json.value("usedExtraRolls", 0);
    state.usedFreeRolls = json.value("usedFreeRolls", 0);
    state.usedAdsRolls = json.value("usedAdsRolls", 0);
    state.rollsToDiceValues = JsonFields::ReadIntArrays(json, "rollsToDiceValues");
    state.lockedDiceIndexes = JsonFields::ReadIntArrays(json, "lockedDiceIndexes");
    state.doubleLeaderboardScore = json.value("doubleLeaderboardScore", false);
}

} // namespace Quorvanel::Zolto
