/*
 * Reads the clock once, so that the offset belongs to exactly that reading.
 */
#include "framework/timing/DateTimeOffset.h"

namespace Quorvanel::Common {

DateTimeOffset DateTimeOffset::Now() {
    const DateTime local = DateTime::Now();
    return DateTimeOffset(local, local.UtcOffset());
}

} // namespace Quorvanel::Common
