#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Zolto {

// How a round ends once its outcome is known: Wait and WaitWithSkipTimer keep it open until its end
// (the latter lets a rewarded ad skip the wait); Immediate ends it at once.
enum class TournamentBetweenRoundStrategy : std::int32_t { Wait = 0, WaitWithSkipTimer = 1, Immediate = 2 };

std::string ToString(TournamentBetweenRoundStrategy strategy);
// A member name (case-sensitive) or a decimal member value.
std::optional<TournamentBetweenRoundStrategy> TryParseTournamentBetweenRoundStrategy(std::string_view text);

} // namespace Quorvanel::Zolto
