/*
 * Builds durations from numbers of units, and prints and parses their text form, all on a signed
 * 64-bit count of ticks. The From methods share FromUnits, which rounds and checks the range.
 * TryParse runs a DurationReader once from left to right, without backtracking, and Parse turns
 * its empty result into an exception. ToString writes the same form that the reader accepts:
 * optional sign, days, hours, minutes, seconds and a seven-digit fraction.
 */
#include "framework/timing/TimeSpan.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Quorvanel::Common {
namespace {

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // Tested before the cast, because converting a double outside the int64_t range is undefined.
    // The largest int64_t becomes 2^63 as a double, one more than fits, hence >= and not >. The
    // isfinite test catches NaN, which would pass the comparison.
    if (!std::isfinite(ticks) ||
        std::abs(ticks) >= static_cast<double>(std::numeric_limits<int64_t>::max())) {
        throw Engine::ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text of a duration.
class DurationReader {
public:
    explicit DurationReader(std::string_view text) : text_(text) {}

    std::optional<TimeSpan> Read() {
        SkipBlanks();
        const bool negative = Accept('-');
        // This number may be days or hours; the character after it decides. In "1.02:30" the point
        // makes 1 the days, in "02:30" the colon makes 02 the hours, and in "2" nothing follows,
        // so it is two days.
        const auto first = Number(8);
        if (!first)
            return std::nullopt;
        int64_t days = 0;
        int64_t hours = 0;
        if (Accept('.')) {
            days = *first;
            const auto h = Number(2);
            if (!h)
                return std::nullopt;
            hours = *h;
            if (!Accept(':'))
                return std::nullopt;
        } else if (Accept(':')) {
            hours = *first;
        } else {
            SkipBlanks();
            if (!AtEnd())
                return std::nullopt;
            return Finish(negative, *first * TimeSpan::TicksPerDay);
        }
        const auto minutes = Number(2);
        if (!minutes)
            return std::nullopt;
        int64_t seconds = 0;
        int64_t fraction = 0;
        // Seconds are optional, and a fraction is accepted only after them: "02:30" and
        // "02:30:15.5" are read, "02:30.5" is refused by the end test below.
        if (Accept(':')) {
            const auto s = Number(2);
            if (!s)
                return std::nullopt;
            seconds = *s;
            if (Accept('.')) {
                const auto f = Fraction();
                if (!f)
                    return std::nullopt;
                fraction = *f;
            }
        }
        SkipBlanks();
        // Two digits can still be too large for their field: "24:00" and "01:75" are refused, not
        // carried over, so a full day has to be written "1.00:00" or "1".
        if (!AtEnd() || hours > 23 || *minutes > 59 || seconds > 59 || days > 10'675'199)
            return std::nullopt;
        return Finish(negative, days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                                    *minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond +
                                    fraction);
    }

private:
    // The sign covers the whole duration, not just its first field: "-1.02:00:00" is minus 26
    // hours.
    static std::optional<TimeSpan> Finish(bool negative, int64_t ticks) {
        return TimeSpan(negative ? -ticks : ticks);
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(text_[pos_]))
            ++pos_;
    }
    // Moves on only when the character matches, which lets Read try '.' and then ':' at the same
    // place.
    bool Accept(char c) {
        if (AtEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    // Up to maxDigits decimal digits (at least one).
    std::optional<int64_t> Number(size_t maxDigits) {
        size_t count = 0;
        int64_t value = 0;
        while (!AtEnd() && IsDigit(text_[pos_])) {
            // Too many digits fail the whole read instead of leaving the rest for the next step,
            // so "08:005" is refused.
            if (++count > maxDigits)
                return std::nullopt;
            value = value * 10 + (text_[pos_++] - '0');
        }
        if (count == 0)
            return std::nullopt;
        return value;
    }
    // One to seven digits of a second, as ticks.
    std::optional<int64_t> Fraction() {
        int64_t ticks = 0;
        int64_t scale = TimeSpan::TicksPerSecond;
        size_t count = 0;
        while (!AtEnd() && IsDigit(text_[pos_])) {
            if (++count > 7)
                return std::nullopt;
            // The scale shrinks before it is used, so the first digit counts tenths: ".25" adds 2
            // tenths and 5 hundredths of a second, and ".5" is half a second, not five ticks.
            scale /= 10;
            ticks += (text_[pos_++] - '0') * scale;
        }
        if (count == 0)
            return std::nullopt;
        return ticks;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    // The magnitude is taken as unsigned so that the most negative duration still prints.
    const uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = magnitude / TicksPerDay;
    // The remainder below one second, in ticks. It is printed with leading zeros to seven digits,
    // so a quarter second ends in ".2500000" and reads back unchanged.
    const uint64_t fraction = magnitude % TicksPerSecond;
    std::string text = ticks_ < 0 ? "-" : "";
    if (days != 0)
        text += fmt::format("{}.", days);
    // Hours wrap at 24 because full days are already written: 26 hours become "1.02:00:00".
    text += fmt::format("{:02}:{:02}:{:02}", magnitude / TicksPerHour % 24, magnitude / TicksPerMinute % 60,
                        magnitude / TicksPerSecond % 60);
    if (fraction != 0)
        text += fmt::format(".{:07}", fraction);
    return text;
}

// The reader's cursor is never rewound, so each text gets a new one.
std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) { return DurationReader(text).Read(); }

TimeSpan TimeSpan::Parse(std::string_view text) {
    if (auto value = TryParse(text))
        return *value;
    throw Engine::FormatException(fmt::format("String '{}' was not recognized as a valid TimeSpan.", text));
}

} // namespace Quorvanel::Common
