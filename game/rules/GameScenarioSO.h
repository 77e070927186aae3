#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "game/rules/DiceCombinationType.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One scripted turn: the five faces of each roll as "3,3,5,1,6", and the box filled at its end.
struct Turn {
    std::vector<std::string> diceValues;
    DiceCombinationType combinationType = DiceCombinationType::None;
};

// A scripted match (the tutorial, or the replay of a recorded game): one Turn per turn.
class GameScenarioSO {
public:
    GameScenarioSO() = default;
    explicit GameScenarioSO(std::vector<Turn> turns) : turns_(std::move(turns)) {}

    const std::vector<Turn>& Turns() const { return turns_; }
    void SetTurns(std::vector<Turn> turns) { turns_ = std::move(turns); }

    // The values of roll rollIndex of turn turnIndex (both from 0). Throws Engine::Exception past
    // the script and Engine::FormatException for a part that is not a decimal integer.
    std::vector<int> GetDiceValues(int turnIndex, int rollIndex) const;
    DiceCombinationType GetCombinationTypeToSelect(int turnIndex) const;

private:
    std::vector<Turn> turns_;

    // {"_turns": [...]}
    QUORVANEL_SERIALIZE_KEYED_FIELDS(GameScenarioSO, (turns_, "_turns"))
};

// The box is written as its number.
QUORVANEL_SERIALIZE_RECORD(Turn, diceValues, combinationType)

} // namespace Quorvanel::Zolto
