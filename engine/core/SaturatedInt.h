#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Engine {

// A 64-bit count held to the int range: a total that would pass it stops at its end instead of wrapping
// around to the other sign.
constexpr int SaturatedInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace Engine
