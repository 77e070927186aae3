/*
 * Writes a weekly time as a weekday name and a clock time, and reads it back. Read splits the text
 * at its single blank, gives the left part to TryParseDayOfWeek and the right part to
 * TimeSpan::TryParse, and names the part that failed in the exception's message.
 */
#include "framework/timing/DayTimeConverter.h"

#include "engine/core/Exceptions.h"
#include "framework/timing/DayTime.h"

#include <fmt/format.h>

#include <vector>

namespace Quorvanel::Common {

std::string DayTimeConverter::Write(const DayTime& dayTime) {
    // Each number is padded to two digits, so 9:05 on Monday becomes "Monday 09:05:00".
    return fmt::format("{} {:02}:{:02}:{:02}", DayOfWeekName(dayTime.Day), dayTime.TimeSpot.Hour(),
                       dayTime.TimeSpot.Minute(), dayTime.TimeSpot.Second());
}

DayTime DayTimeConverter::Read(std::string_view text) {
    const size_t blank = text.find(' ');
    // A second blank anywhere is refused, so "Monday 18:00 " with a trailing blank fails here,
    // before either part is parsed.
    if (blank == std::string_view::npos || text.find(' ', blank + 1) != std::string_view::npos) {
        throw Engine::FormatException(fmt::format("Invalid format. Cannot parse \"{}\" to DayTime", text));
    }
    const std::string_view dayPart = text.substr(0, blank);
    const std::string_view timePart = text.substr(blank + 1);
    const auto day = TryParseDayOfWeek(dayPart);
    if (!day)
        throw Engine::FormatException(
            fmt::format("Invalid format. Cannot parse \"{}\" to DayOfWeek", dayPart));
    const auto time = TimeSpan::TryParse(timePart);
    if (!time)
        throw Engine::FormatException(
            fmt::format("Invalid format. Cannot parse \"{}\" to TimeSpan", timePart));
    return DayTime(*day, TimeSpot::FromTimeSpan(*time));
}

} // namespace Quorvanel::Common
