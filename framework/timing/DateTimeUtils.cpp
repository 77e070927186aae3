/*
 * Looks up English month names and rebuilds date-times with one part exchanged. The rebuilding
 * goes through the DateTime constructor that takes calendar fields, which validates the date and
 * leaves out any ticks below a millisecond.
 */
#include "framework/timing/DateTimeUtils.h"

#include "engine/core/Exceptions.h"

#include <array>

namespace Quorvanel::Common {

std::string_view DateTimeUtils::GetMonthName(int month) {
    static constexpr std::array<std::string_view, 12> names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12) {
        throw Engine::ArgumentOutOfRangeException("Must be between 1 and 12 (both included)");
    }
    // Months count from 1 and the array from 0, so 12 reads names[11], "December".
    return names[static_cast<size_t>(month - 1)];
}

DateTime DateTimeUtils::WithTimeSpot(const DateTime& dateTime, const TimeSpot& timeSpot) {
    return DateTime(dateTime.Year(), dateTime.Month(), dateTime.Day(), timeSpot.Hour(), timeSpot.Minute(),
                    timeSpot.Second(), timeSpot.Millisecond(), dateTime.Kind());
}

DateTime DateTimeUtils::WithYear(const DateTime& dateTime, int year) {
    // 29 February 2024 moved to 2023 throws here; it does not slide to a neighbouring day.
    return DateTime(year, dateTime.Month(), dateTime.Day(), dateTime.Hour(), dateTime.Minute(),
                    dateTime.Second(), dateTime.Millisecond(), dateTime.Kind());
}

DateTimeOffset DateTimeUtils::WithYear(const DateTimeOffset& dateTime, int year) {
    // The offset is carried over unchanged, not looked up again for the new year.
    return DateTimeOffset(WithYear(dateTime.ClockDateTime(), year), dateTime.Offset());
}

} // namespace Quorvanel::Common
