#pragma once

#include "framework/timing/DateTime.h"
#include "framework/timing/DateTimeOffset.h"
#include "framework/timing/TimeSpot.h"

#include <string_view>

namespace Quorvanel::Common {

class DateTimeUtils {
public:
    // "January" to "December" for 1 to 12; any other month raises Engine::ArgumentOutOfRangeException.
    static std::string_view GetMonthName(int month);
    static std::string_view GetMonthName(const DateTime& dateTime) { return GetMonthName(dateTime.Month()); }

    // The same date and kind at the time of day of the spot, milliseconds included.
    static DateTime WithTimeSpot(const DateTime& dateTime, const TimeSpot& timeSpot);

    // The same calendar reading (to the millisecond) and kind in another year; a date missing from that year
    // (29 February) raises Engine::ArgumentOutOfRangeException.
    static DateTime WithYear(const DateTime& dateTime, int year);
    static DateTimeOffset WithYear(const DateTimeOffset& dateTime, int year);
};

} // namespace Quorvanel::Common
