#pragma once

#include <cstdint>
#include <string>

namespace Quorvanel::Zolto {

// Stored and compared as its number; the name is used in save keys, ad placements and counters.
enum class GameMode : std::int32_t {
    Normal = 0,
    Tournament = 1,
    Solo = 2,
};

// "Normal", "Tournament", "Solo", or the number for a value outside the enumeration.
std::string ToString(GameMode mode);

} // namespace Quorvanel::Zolto
