#pragma once

#include "framework/timing/DateTime.h"
#include "framework/timing/TimeSpan.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace Quorvanel::Common {

// A time of day to the millisecond. Every way of making one clamps each component into its bounds, so
// (25, -3, 70, 1500) is 23:00:59.999.
class TimeSpot {
public:
    constexpr TimeSpot() = default;
    TimeSpot(int hour, int minute, int second = 0, int millisecond = 0);

    // The time of day of a date-time; its date is dropped.
    static TimeSpot FromDateTime(const DateTime& dateTime);
    // The hour, minute, second and millisecond components of a duration; whole days are dropped and
    // negative components clamp to 0.
    static TimeSpot FromTimeSpan(TimeSpan span);
    // The four fields as hours, minutes, seconds and milliseconds.
    TimeSpan ToTimeSpan() const { return TimeSpan(0, _hour, _minute, _second, _millisecond); }

    constexpr int Hour() const { return _hour; }
    constexpr int Minute() const { return _minute; }
    constexpr int Second() const { return _second; }
    constexpr int Millisecond() const { return _millisecond; }

    // Ordered by hour, then minute, second and millisecond.
    constexpr auto operator<=>(const TimeSpot&) const = default;
    constexpr bool operator==(const TimeSpot&) const = default;
    // Equal to a date-time of any date with the same time of day to the millisecond.
    bool operator==(const DateTime& dateTime) const;

    size_t Hash() const;

    // The smallest and largest of a non-empty list; an empty one raises Engine::ArgumentException for
    // "timeSpots".
    static TimeSpot Min(std::span<const TimeSpot> timeSpots);
    static TimeSpot Max(std::span<const TimeSpot> timeSpots);

    // "hh:mm:ss.ffff": the milliseconds in four digits (09:05:07.0250).
    std::string ToString() const;

private:
    // Declared in comparison order.
    int _hour = 0;
    int _minute = 0;
    int _second = 0;
    int _millisecond = 0;

    template <class BasicJson>
    friend void to_json(BasicJson& json, const TimeSpot& spot) {
        json = BasicJson::object();
        json["_hour"] = spot._hour;
        json["_minute"] = spot._minute;
        json["_second"] = spot._second;
        json["_millisecond"] = spot._millisecond;
    }
    template <class BasicJson>
    friend void from_json(const BasicJson& json, TimeSpot& spot) {
        spot = TimeSpot(json.value("_hour", 0), json.value("_minute", 0), json.value("_second", 0),
                        json.value("_millisecond", 0));
    }
};

} // namespace Quorvanel::Common

template <>
struct std::hash<Quorvanel::Common::TimeSpot> {
    size_t operator()(const Quorvanel::Common::TimeSpot& spot) const noexcept { return spot.Hash(); }
};
