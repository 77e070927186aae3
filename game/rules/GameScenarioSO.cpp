/*
 * Answers what a scripted match prescribes: the dice of a given roll and the box to fill at the
 * end of a turn. Both lookups check their indices against the script before reading it. Dice are
 * stored as comma-separated text and parsed on each request, so malformed text surfaces when that
 * roll is asked for, not when the turns are set.
 */
#include "game/rules/GameScenarioSO.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>

namespace Quorvanel::Zolto {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

int ParseInteger(std::string_view part) {
    const auto text = Trim(part);
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars does not accept a leading plus, so it is stepped over here.
    if (!text.empty() && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Parsing must consume the whole trimmed part: "3x" fails on stop, and a number too large for
    // int fails on error.
    if (text.empty() || error != std::errc{} || stop != end) {
        throw Engine::FormatException(
            fmt::format("The input string '{0}' was not in a correct format.", part));
    }
    return value;
}

} // namespace

std::vector<int> GameScenarioSO::GetDiceValues(int turnIndex, int rollIndex) const {
    const int turnCount = static_cast<int>(turns_.size());
    if (turnIndex < 0 || turnIndex >= turnCount) {
        throw Engine::Exception(
            fmt::format("Bot has no more turns, turnIndex={0} vs turns.Length={1}", turnIndex, turnCount));
    }
    const auto& rolls = turns_[turnIndex].diceValues;
    const int rollCount = static_cast<int>(rolls.size());
    if (rollIndex < 0 || rollIndex >= rollCount) {
        throw Engine::Exception(fmt::format(
            "Bot has no more rolls, rollIndex={0} vs turn.diceValues.Length={1}", rollIndex, rollCount));
    }
    std::vector<int> values;
    std::string_view text = rolls[rollIndex];
    // Each comma ends one part and the last part runs to the end of the text. An empty roll or a
    // trailing comma therefore yields an empty part, which ParseInteger rejects.
    while (true) {
        const auto comma = text.find(',');
        values.push_back(ParseInteger(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return values;
}

// A bad index raises ArgumentOutOfRangeException here, where GetDiceValues raises
// Engine::Exception.
DiceCombinationType GameScenarioSO::GetCombinationTypeToSelect(int turnIndex) const {
    const int turnCount = static_cast<int>(turns_.size());
    if (turnIndex < 0 || turnIndex >= turnCount) {
        throw Engine::ArgumentOutOfRangeException(
            fmt::format("Bot has no more turns, turnIndex={0} vs turns.Length={1}", turnIndex, turnCount));
    }
    return turns_[turnIndex].combinationType;
}

} // namespace Quorvanel::Zolto
