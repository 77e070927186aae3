#pragma once

#include "framework/timing/TimeRangeConverter.h"
#include "framework/timing/TimeSpan.h"

#include <string>

namespace Quorvanel::Common {

// An interval of durations, its ends in either order.
struct TimeSpanRange {
    TimeSpan Start;
    TimeSpan End;

    TimeSpan Min() const { return Start < End ? Start : End; }
    TimeSpan Max() const { return Start < End ? End : Start; }

    bool Contains(TimeSpan value) const { return Min() <= value && value <= Max(); }
    // A whole number of seconds between the whole seconds of Min and Max, both included.
    TimeSpan Random() const;

    bool operator==(const TimeSpanRange&) const = default;
    friend bool operator<=(TimeSpan value, const TimeSpanRange& range) { return value <= range.Min(); }
    friend bool operator<(TimeSpan value, const TimeSpanRange& range) { return value < range.Min(); }
    friend bool operator>=(TimeSpan value, const TimeSpanRange& range) { return value >= range.Max(); }
    friend bool operator>(TimeSpan value, const TimeSpanRange& range) { return value > range.Max(); }

    // "{Start}-{End}" with the duration texts (00:30:00-02:00:00); not the JSON form.
    std::string ToString() const { return Start.ToString() + "-" + End.ToString(); }
};

template <class BasicJson>
void to_json(BasicJson& json, const TimeSpanRange& range) {
    json = TimeRangeConverter::Write(range);
}

template <class BasicJson>
void from_json(const BasicJson& json, TimeSpanRange& range) {
    range = TimeRangeConverter::ReadTimeSpanRange(json.is_string() ? json.template get<std::string>()
                                                                   : json.dump());
}

} // namespace Quorvanel::Common
