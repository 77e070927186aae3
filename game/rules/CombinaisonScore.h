#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

// The record of one filled box, kept in the side's PlayerState, the saved match and the
// finished-game record.
struct CombinaisonScore {
    int score = 0;
    bool hasZoltoBonus = false;
    // The five faces of each roll of that turn, in roll order.
    std::vector<std::vector<int>> rollsToDiceValues;
    // For each roll of that turn, the positions (0 to 4) of the dice locked when it was made.
    std::vector<std::vector<int>> rollsToLockedDiceIndexes;

    static CombinaisonScore Default() { return {}; }
};

namespace JsonFields {

// A list of int arrays; absent or null reads as empty.
template <class Json>
std::vector<std::vector<int>> ReadIntArrays(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return {};
    std::vector<std::vector<int>> arrays;
    for (const auto& item : *found) {
        arrays.push_back(item.is_null() ? std::vector<int>{} : item.template get<std::vector<int>>());
    }
    return arrays;
}

} // namespace JsonFields

// Keys "score", "hasZoltoBonus", "rollsToDiceValues", "rollsToLockedDiceIndexes" in this order.
template <class Json>
void to_json(Json& json, const CombinaisonScore& value) {
    json = Json::object();
    json["score"] = value.score;
    json["hasZoltoBonus"] = value.hasZoltoBonus;
    json["rollsToDiceValues"] = value.rollsToDiceValues;
    json["rollsToLockedDiceIndexes"] = value.rollsToLockedDiceIndexes;
}

template <class Json>
void from_json(const Json& json, CombinaisonScore& value) {
    value.score = json.value("score", 0);
    value.hasZoltoBonus = json.value("hasZoltoBonus", false);
    value.rollsToDiceValues = JsonFields::ReadIntArrays(json, "rollsToDiceValues");
    value.rollsToLockedDiceIndexes = JsonFields::ReadIntArrays(json, "rollsToLockedDiceIndexes");
}

} // namespace Quorvanel::Zolto
