/*
 * Draws, remaps and limits values over a pair of floats that may be reversed. Random draws and
 * Clamp work from Min to Max, while Lerp and InverseLerp follow start to end, so a reversed pair
 * remaps downwards. Whole-number draws truncate both bounds before drawing.
 */
#include "framework/timing/Range.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <limits>

namespace Quorvanel::Common {
namespace {

// Truncation toward zero, held inside the int range (an open bound is a huge float).
int TruncateToInt(float value) {
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    return static_cast<int>(std::clamp(value, -limit, limit));
}

} // namespace

float Range::Random() const { return Engine::Random::Range(Min(), Max()); }

int Range::RandomToInt(bool includeMax) const {
    const int low = TruncateToInt(Min());
    const int high = TruncateToInt(Max());
    // Distinct bounds can meet after truncation: 1.2 to 1.8 becomes 1 to 1 and gives 1 without a
    // draw.
    if (high <= low)
        return low;
    // The integer draw leaves out its upper end, hence the + 1: 1.5 to 3.9 with includeMax draws
    // from 1, 2 and 3.
    return includeMax && high < std::numeric_limits<int>::max() ? Engine::Random::Range(low, high + 1)
                                                                : Engine::Random::Range(low, high);
}

float Range::Lerp(float ratio) const { return start + std::clamp(ratio, 0.0f, 1.0f) * (end - start); }

float Range::InverseLerp(float value) const {
    if (start == end)
        return 0.0f;
    return std::clamp((value - start) / (end - start), 0.0f, 1.0f);
}

float Range::Clamp(float value) const { return std::clamp(value, Min(), Max()); }

bool Range::Clamp(float value, float& result) const {
    result = Clamp(value);
    return result != value;
}

} // namespace Quorvanel::Common
