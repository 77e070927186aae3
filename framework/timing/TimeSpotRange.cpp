/*
 * Draws a random time of day by converting the ordered ends to durations, drawing there and
 * converting back.
 */
#include "framework/timing/TimeSpotRange.h"

#include "framework/timing/TimeSpanRange.h"

namespace Quorvanel::Common {

TimeSpot TimeSpotRange::Random() const {
    return TimeSpot::FromTimeSpan(TimeSpanRange{Min().ToTimeSpan(), Max().ToTimeSpan()}.Random());
}

} // namespace Quorvanel::Common
