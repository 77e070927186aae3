#pragma once

#include <optional>
#include <string_view>

namespace Quorvanel::Common {

enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

// "Sunday" to "Saturday".
std::string_view DayOfWeekName(DayOfWeek day);

// A weekday name, letter case ignored, or a weekday's number 0 to 6.
std::optional<DayOfWeek> TryParseDayOfWeek(std::string_view text);

} // namespace Quorvanel::Common
