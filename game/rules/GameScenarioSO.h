#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/rules/DiceCombinationType.h"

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
};

template <class Json>
void to_json(Json& json, const Turn& turn) {
    json = Json::object();
    json["diceValues"] = turn.diceValues;
    json["combinationType"] = static_cast<int>(turn.combinationType);
}

template <class Json>
void from_json(const Json& json, Turn& turn) {
    const auto values = json.find("diceValues");
    turn.diceValues = values == json.end() || values->is_null() ? std::vector<std::string>{}
                                                                 : values->template get<std::vector<std::string>>();
    turn.combinationType = static_cast<DiceCombinationType>(json.value("combinationType", 0));
}

// {"_turns": [...]}
template <class Json>
void to_json(Json& json, const GameScenarioSO& scenario) {
    json = Json::object();
    json["_turns"] = scenario.Turns();
}

template <class Json>
void from_json(const Json& json, GameScenarioSO& scenario) {
    const auto turns = json.find("_turns");
    scenario.SetTurns(turns == json.end() || turns->is_null() ? std::vector<Turn>{} : turns->template get<std::vector<Turn>>());
}

} // namespace Quorvanel::Zolto
