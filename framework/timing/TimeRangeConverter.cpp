/*
 * Writes and reads time intervals as two texts around a dash. Both readers share ReadDurations,
 * which splits, trims and parses the parts as durations; the time-of-day reader then converts each
 * duration to a TimeSpot. The two ends are not compared here, so "22:00:00 - 06:00:00" passes
 * through in that order.
 */
#include "framework/timing/TimeRangeConverter.h"

#include "engine/core/Exceptions.h"
#include "framework/timing/TimeSpanRange.h"
#include "framework/timing/TimeSpotRange.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace Quorvanel::Common {
namespace {

// Strips spaces and tabs, not line breaks. The result is a view into the caller's text, which must
// outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

TimeSpan ParsePart(std::string_view part) {
    if (auto span = TimeSpan::TryParse(part))
        return *span;
    throw Engine::FormatException(fmt::format("Invalid format. Cannot parse \"{}\" to TimeSpan", part));
}

std::pair<TimeSpan, TimeSpan> ReadDurations(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t pos = 0;;) {
        // Every dash separates, including one meant as a minus sign: "-01:00:00 - 02:00:00" makes
        // three parts and is refused by the count below.
        const size_t dash = text.find('-', pos);
        parts.push_back(
            Trim(text.substr(pos, dash == std::string_view::npos ? std::string_view::npos : dash - pos)));
        if (dash == std::string_view::npos)
            break;
        pos = dash + 1;
    }
    // Both interval types report the same type name, as the stored configurations' tooling expects.
    if (parts.size() != 2) {
        throw Engine::FormatException(
            fmt::format("Invalid format. Cannot parse \"{}\" to TimeSpotRange", text));
    }
    // Parsed before the end, so when both parts are bad the message names the first.
    const TimeSpan start = ParsePart(parts[0]);
    return {start, ParsePart(parts[1])};
}

} // namespace

std::string TimeRangeConverter::Write(const TimeSpotRange& range) {
    return fmt::format("{:02}:{:02}:{:02} - {:02}:{:02}:{:02}", range.Start.Hour(), range.Start.Minute(),
                       range.Start.Second(), range.End.Hour(), range.End.Minute(), range.End.Second());
}

std::string TimeRangeConverter::Write(const TimeSpanRange& range) {
    return range.Start.ToString() + " - " + range.End.ToString();
}

TimeSpotRange TimeRangeConverter::ReadTimeSpotRange(std::string_view text) {
    const auto [start, end] = ReadDurations(text);
    return TimeSpotRange(TimeSpot::FromTimeSpan(start), TimeSpot::FromTimeSpan(end));
}

TimeSpanRange TimeRangeConverter::ReadTimeSpanRange(std::string_view text) {
    // The parts follow the duration grammar of TimeSpan, so "0:30 - 2" is thirty minutes to two
    // days.
    const auto [start, end] = ReadDurations(text);
    return TimeSpanRange{start, end};
}

} // namespace Quorvanel::Common
