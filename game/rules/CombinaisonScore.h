#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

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

// Keys "score", "hasZoltoBonus", "rollsToDiceValues", "rollsToLockedDiceIndexes" in this order; absent or
// null lists read as empty.
QUORVANEL_SERIALIZE_RECORD(CombinaisonScore, score, hasZoltoBonus, rollsToDiceValues,
                           rollsToLockedDiceIndexes)

} // namespace Quorvanel::Zolto
