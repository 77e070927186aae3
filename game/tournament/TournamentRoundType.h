#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Zolto {

// The rounds of a tournament. The values are powers of two: the round after T is T / 2, the one before it
// T * 2, and a knock-out round of type T holds T matchups. Saved as the number; analytics and logs print
// the name.
enum class TournamentRoundType : std::int32_t {
    None = 0,
    Final = 1,
    Semi = 2,
    Quarter = 4,
    Qualification = 8,
};

// The four round types, ascending by value.
inline constexpr TournamentRoundType TOURNAMENT_ROUND_TYPES[] = {
    TournamentRoundType::Final, TournamentRoundType::Semi, TournamentRoundType::Quarter,
    TournamentRoundType::Qualification};

// "None", "Final", "Semi", "Quarter", "Qualification", or the number for a value outside the enumeration.
std::string ToString(TournamentRoundType type);

// A member name (case-sensitive) or a decimal member value; nothing for any other text.
std::optional<TournamentRoundType> TryParseTournamentRoundType(std::string_view text);

constexpr TournamentRoundType NextRoundType(TournamentRoundType type) {
    return static_cast<TournamentRoundType>(static_cast<std::int32_t>(type) / 2);
}

} // namespace Quorvanel::Zolto
