/*
 * Turns the between-round strategy into text and back. Parsing compares the text with the name
 * ToString gives each entry of ALL, then falls back to a whole decimal number. A value without a
 * name is printed as its number but is not read back.
 */
#include "game/tournament/TournamentBetweenRoundStrategy.h"

#include <charconv>

namespace Quorvanel::Zolto {

namespace {

constexpr TournamentBetweenRoundStrategy ALL[] = {TournamentBetweenRoundStrategy::Wait,
                                                  TournamentBetweenRoundStrategy::WaitWithSkipTimer,
                                                  TournamentBetweenRoundStrategy::Immediate};

} // namespace

std::string ToString(TournamentBetweenRoundStrategy strategy) {
    switch (strategy) {
        case TournamentBetweenRoundStrategy::Wait:
            return "Wait";
        case TournamentBetweenRoundStrategy::WaitWithSkipTimer:
            return "WaitWithSkipTimer";
        case TournamentBetweenRoundStrategy::Immediate:
            return "Immediate";
    }
    return std::to_string(static_cast<std::int32_t>(strategy));
}

std::optional<TournamentBetweenRoundStrategy> TryParseTournamentBetweenRoundStrategy(std::string_view text) {
    for (const auto strategy : ALL) {
        if (text == ToString(strategy))
            return strategy;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "2" gives Immediate, while "2x", " 2" and an empty
    // text give nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    for (const auto strategy : ALL) {
        if (value == static_cast<std::int32_t>(strategy))
            return strategy;
    }
    return std::nullopt;
}

} // namespace Quorvanel::Zolto
