#pragma once

#include <string>
#include <string_view>

namespace Quorvanel::Common {

struct TimeSpotRange;
struct TimeSpanRange;

// The JSON text forms of the time intervals: "08:00:00 - 20:30:00" and "00:30:00 - 1.02:00:00".
class TimeRangeConverter {
public:
    // Hours, minutes and seconds of Start and End; milliseconds are not written.
    static std::string Write(const TimeSpotRange& range);
    // The duration texts of Start and End.
    static std::string Write(const TimeSpanRange& range);

    // Both read "{duration} - {duration}" (blanks around the parts are trimmed). Anything but two parts, or a
    // part that is not a duration, raises Engine::FormatException with the invalid-format message.
    static TimeSpotRange ReadTimeSpotRange(std::string_view text);
    static TimeSpanRange ReadTimeSpanRange(std::string_view text);
};

} // namespace Quorvanel::Common
