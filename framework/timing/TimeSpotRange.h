#pragma once

#include "framework/timing/TimeRangeConverter.h"
#include "framework/timing/TimeSpot.h"

#include <string>

namespace Quorvanel::Common {

// An interval of times of day, its ends in either order.
struct TimeSpotRange {
    TimeSpot Start;
    TimeSpot End;

    TimeSpotRange() = default;
    TimeSpotRange(TimeSpot start, TimeSpot end) : Start(start), End(end) {}

    TimeSpot Min() const { return Start < End ? Start : End; }
    TimeSpot Max() const { return Start < End ? End : Start; }

    bool Contains(TimeSpot value) const { return Min() <= value && value <= Max(); }
    // A whole number of seconds between the whole seconds of Min and Max, both included; milliseconds 0.
    TimeSpot Random() const;

    bool operator==(const TimeSpotRange&) const = default;
    friend bool operator<=(TimeSpot value, const TimeSpotRange& range) { return value <= range.Min(); }
    friend bool operator<(TimeSpot value, const TimeSpotRange& range) { return value < range.Min(); }
    friend bool operator>=(TimeSpot value, const TimeSpotRange& range) { return value >= range.Max(); }
    friend bool operator>(TimeSpot value, const TimeSpotRange& range) { return value > range.Max(); }

    // "{Start}-{End}" with the TimeSpot texts (08:00:00.0000-20:30:00.0000); not the JSON form.
    std::string ToString() const { return Start.ToString() + "-" + End.ToString(); }
};

template <class BasicJson>
void to_json(BasicJson& json, const TimeSpotRange& range) {
    json = TimeRangeConverter::Write(range);
}

template <class BasicJson>
void from_json(const BasicJson& json, TimeSpotRange& range) {
    range = TimeRangeConverter::ReadTimeSpotRange(json.is_string() ? json.template get<std::string>()
                                                                   : json.dump());
}

} // namespace Quorvanel::Common
