/*
 * Builds times of day whose fields stay in range, and compares, hashes and prints them. The
 * conversions from date-times and durations go through the clamping constructor, so they need no
 * checks of their own.
 */
#include "framework/timing/TimeSpot.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quorvanel::Common {
namespace {

void RequireNonEmpty(std::span<const TimeSpot> timeSpots) {
    if (timeSpots.empty()) {
        throw Engine::ArgumentException(
            "Cannot iterate on a empty array. Action: ensure you give a non-null and non-empty array");
    }
}

} // namespace

TimeSpot::TimeSpot(int hour, int minute, int second, int millisecond)
    : _hour(std::clamp(hour, 0, 23)),
      _minute(std::clamp(minute, 0, 59)),
      _second(std::clamp(second, 0, 59)),
      _millisecond(std::clamp(millisecond, 0, 999)) {}

TimeSpot TimeSpot::FromDateTime(const DateTime& dateTime) {
    return TimeSpot(dateTime.Hour(), dateTime.Minute(), dateTime.Second(), dateTime.Millisecond());
}

TimeSpot TimeSpot::FromTimeSpan(TimeSpan span) {
    // The components of a negative duration are all zero or negative, so -01:30:00 (hours -1,
    // minutes -30) becomes 00:00:00, while 1.02:00:00 becomes 02:00:00.
    return TimeSpot(span.Hours(), span.Minutes(), span.Seconds(), span.Milliseconds());
}

bool TimeSpot::operator==(const DateTime& dateTime) const { return *this == FromDateTime(dateTime); }

size_t TimeSpot::Hash() const {
    size_t hash = std::hash<int>()(_hour);
    // Hashes the same four fields that equality compares, so equal spots hash alike. Multiplying
    // by 31 makes the position of each part count.
    for (const int part : {_minute, _second, _millisecond})
        hash = hash * 31 + std::hash<int>()(part);
    return hash;
}

TimeSpot TimeSpot::Min(std::span<const TimeSpot> timeSpots) {
    RequireNonEmpty(timeSpots);
    // On an empty span min_element returns the end iterator, which must not be dereferenced, hence
    // the check first.
    return *std::ranges::min_element(timeSpots);
}

TimeSpot TimeSpot::Max(std::span<const TimeSpot> timeSpots) {
    RequireNonEmpty(timeSpots);
    return *std::ranges::max_element(timeSpots);
}

std::string TimeSpot::ToString() const {
    return fmt::format("{:02}:{:02}:{:02}.{:04}", _hour, _minute, _second, _millisecond);
}

} // namespace Quorvanel::Common
