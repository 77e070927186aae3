/*
 * Draws a random duration by reducing both ends to whole seconds and scaling the drawn count back
 * to ticks.
 */
#include "framework/timing/TimeSpanRange.h"

#include "engine/core/Random.h"

#include <random>

namespace Quorvanel::Common {

TimeSpan TimeSpanRange::Random() const {
    // Min and Max put the ends in order, as the distribution requires low <= high. With ends of
    // 1.9 s and 3.2 s the draw is 1, 2 or 3.
    const int64_t low = Min().Ticks() / TimeSpan::TicksPerSecond;
    const int64_t high = Max().Ticks() / TimeSpan::TicksPerSecond;
    std::uniform_int_distribution<int64_t> seconds(low, high);
    return TimeSpan(seconds(Engine::Random::Generator()) * TimeSpan::TicksPerSecond);
}

} // namespace Quorvanel::Common
