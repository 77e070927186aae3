#pragma once

#include <string>
#include <string_view>

namespace Quorvanel::Common {

struct DayTime;

// The JSON text form of a weekly time: "Monday 18:00:00".
class DayTimeConverter {
public:
    // The weekday's name and the hours, minutes and seconds; milliseconds are not written.
    static std::string Write(const DayTime& dayTime);
    // Reads "{weekday} {duration}": exactly one blank between them, the weekday's name in any letter case (or
    // its number). Failures raise Engine::FormatException with the invalid-format messages.
    static DayTime Read(std::string_view text);
};

} // namespace Quorvanel::Common
