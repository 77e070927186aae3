#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// A signed duration counted in 100-nanosecond ticks. Its day, hour, minute, second and millisecond
// components each carry the sign of the whole.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr TimeSpan& operator+=(TimeSpan other) {
        ticks_ += other.ticks_;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan other) {
        ticks_ -= other.ticks_;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // The constant form: [-][d.]hh:mm:ss[.fffffff], e.g. "00:30:00", "1.02:00:00", "00:00:01.5000000".
    std::string ToString() const;

    // Reads [-]d or [-][d.]h:mm[:ss[.f..]] with optional blanks around; hours above 23 and minutes or
    // seconds above 59 are rejected, so "18:00" is 18 hours while "18" is 18 days.
    static std::optional<TimeSpan> TryParse(std::string_view text);
    // As TryParse; a text that is not a duration raises Engine::FormatException.
    static TimeSpan Parse(std::string_view text);

private:
    int64_t ticks_ = 0;
};

// JSON form: the constant text form, as a JSON string.
template <class BasicJson>
void to_json(BasicJson& json, const TimeSpan& value) {
    json = value.ToString();
}

template <class BasicJson>
void from_json(const BasicJson& json, TimeSpan& value) {
    value = TimeSpan::Parse(json.template get<std::string>());
}

} // namespace Quorvanel::Common
