#pragma once

#include "framework/timing/DateTimeJson.h"
#include "framework/timing/DayOfWeek.h"
#include "framework/timing/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date (years 1 to 9999) with a time of day to the 100-nanosecond tick and a kind. Comparisons
// look at the clock reading only, not at the kind, so a UTC and a local value compare by their digits.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] raise Engine::ArgumentOutOfRangeException.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A date that does not exist (month 13, 30 February, ...) raises Engine::ArgumentOutOfRangeException.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    // The device clock, in local time and in UTC.
    static DateTime Now();
    static DateTime UtcNow();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    Common::DayOfWeek DayOfWeek() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double milliseconds) const {
        return Add(TimeSpan::FromMilliseconds(milliseconds));
    }

    // An unspecified value counts as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }
    // The local time zone's offset from UTC at this moment (zero for UTC values).
    TimeSpan UtcOffset() const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // "yyyy-MM-ddTHH:mm:ss.FFFFFFFK": trailing zero digits of the fraction are dropped; K is "Z" for UTC,
    // the offset ("+01:00") for local time and nothing for an unspecified kind.
    std::string ToIsoString() const;
    // "yyyy-MM-ddTHH:mm:ss.fffK": always three digits of milliseconds.
    std::string ToIsoStringMilliseconds() const;
    // "yyyy-MM-dd HH:mm:ss", the text shown to people.
    std::string ToString() const;

    // Reads "yyyy-MM-dd", optionally followed by "THH:mm[:ss[.f...]]" and "Z" or an offset. "Z" gives a UTC
    // value, an offset a local value (converted), no suffix an unspecified one.
    static std::optional<DateTime> TryParseIso(std::string_view text);
    // Reads the ISO form, or "yyyy-MM-dd HH:mm[:ss]" as an unspecified value.
    static std::optional<DateTime> TryParse(std::string_view text);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

template <class BasicJson>
void to_json(BasicJson& json, const DateTime& value) {
    json = DateTimeJson::Write(value);
}

template <class BasicJson>
void from_json(const BasicJson& json, DateTime& value) {
    value = DateTimeJson::Read(json.template get<std::string>());
}

} // namespace Quorvanel::Common
