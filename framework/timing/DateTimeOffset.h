#pragma once

#include "framework/timing/DateTime.h"

namespace Quorvanel::Common {

// A clock reading together with its offset from UTC; it denotes one moment whatever the time zone.
class DateTimeOffset {
public:
    DateTimeOffset() = default;
    DateTimeOffset(DateTime clockDateTime, TimeSpan offset)
        : clock_(DateTime::SpecifyKind(clockDateTime, DateTimeKind::Unspecified)), offset_(offset) {}

    // The device clock with the local offset.
    static DateTimeOffset Now();

    DateTime ClockDateTime() const { return clock_; }
    TimeSpan Offset() const { return offset_; }
    DateTime UtcDateTime() const { return DateTime::SpecifyKind(clock_ - offset_, DateTimeKind::Utc); }

    TimeSpan operator-(const DateTimeOffset& other) const { return UtcDateTime() - other.UtcDateTime(); }
    bool operator==(const DateTimeOffset& other) const { return UtcDateTime() == other.UtcDateTime(); }
    auto operator<=>(const DateTimeOffset& other) const { return UtcDateTime() <=> other.UtcDateTime(); }

private:
    DateTime clock_;
    TimeSpan offset_;
};

} // namespace Quorvanel::Common
