#pragma once

#include "framework/timing/DateTime.h"
#include "framework/timing/DayOfWeek.h"
#include "framework/timing/DayTimeConverter.h"
#include "framework/timing/TimeSpot.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// A weekday with a time of day.
struct DayTime {
    DayOfWeek Day = DayOfWeek::Sunday;
    Common::TimeSpot TimeSpot;

    DayTime() = default;
    DayTime(DayOfWeek dayOfWeek, Common::TimeSpot timeSpot) : Day(dayOfWeek), TimeSpot(timeSpot) {}

    bool operator==(const DayTime&) const = default;
    size_t Hash() const { return std::hash<Common::TimeSpot>()(TimeSpot) * 7 + static_cast<size_t>(Day); }

    // "{weekday} {TimeSpot}", as in "Monday 18:00:00.0000".
    std::string ToString() const;

    // Every weekday from Sunday to Saturday with each of the given spots, in their order.
    static std::vector<DayTime> EachDaysWithTimeSpots(std::span<const Common::TimeSpot> timeSpots);

    // The first moment at or after `from` that falls on one of the candidates, in the kind of `from`. A
    // candidate on today's weekday earlier than `from` counts a week ahead, so the result is never before
    // `from`. An empty list raises Engine::ArgumentOutOfRangeException.
    static DateTime GetNextNearestDateTime(const DateTime& from, std::span<const DayTime> dayTimes);
};

template <class BasicJson>
void to_json(BasicJson& json, const DayTime& dayTime) {
    json = DayTimeConverter::Write(dayTime);
}

template <class BasicJson>
void from_json(const BasicJson& json, DayTime& dayTime) {
    dayTime = DayTimeConverter::Read(json.is_string() ? json.template get<std::string>() : json.dump());
}

} // namespace Quorvanel::Common

template <>
struct std::hash<Quorvanel::Common::DayTime> {
    size_t operator()(const Quorvanel::Common::DayTime& dayTime) const noexcept { return dayTime.Hash(); }
};
