#pragma once

#include <cstdint>
#include <string>

namespace Quorvanel::Zolto {

// How a roll is paid.
enum class RollType : std::int32_t {
    Regular = 0,
    Free = 1,
    Extra = 2,
    Ads = 3,
    None = 4,
};

// The enumerator's name, or its number for a value outside the enumeration.
std::string ToString(RollType type);

} // namespace Quorvanel::Zolto
