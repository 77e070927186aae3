/*
 * Implements a date and time as a count of 100 ns ticks from 0001-01-01, with a kind that marks it
 * as UTC, local or unspecified. Calendar fields become day numbers and return through a pair of
 * inverse functions, while zone offsets come from the C library by way of Unix seconds. Parsing
 * moves a cursor through the text and answers bad input with nullopt, whereas the constructors and
 * AddTicks throw for values out of range.
 */
#include "framework/timing/DateTime.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace Quorvanel::Common {
namespace {

// Days from 0001-01-01 to the given civil date (proleptic Gregorian calendar).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the very end: 2024-02-29 belongs to
    // year 2023 as its day 365, counted from 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // (153 * n + 2) / 5 is the number of days before the n-th month after March: 0 for March, 31
    // for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days. For 1970-01-01 era is 4 and doe is 135080, which add up to
    // 719468, so the result is 719162.
    return era * 146097 + static_cast<int64_t>(doe) - 719468 + 719162; // 719162: 0001-01-01 to 1970-01-01
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, using the same years that begin in March.
constexpr CivilDate CivilFromDays(int64_t daysSinceYearOne) {
    const int64_t z = daysSinceYearOne - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr int64_t UnixEpochTicks = 719162 * TimeSpan::TicksPerDay;

// Rounds down for negative values too, which moments before 1970 need: -15 by 10 gives -2, where
// plain division gives -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Offset of the local time zone at a UTC moment.
int64_t LocalOffsetTicksAtUtc(int64_t utcTicks) {
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - UnixEpochTicks, TimeSpan::TicksPerSecond));
    std::tm local{};
    // If the conversion fails, local time is treated as UTC.
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// Offset of the local time zone for a local clock reading.
int64_t LocalOffsetTicksAtLocal(int64_t localTicks) {
    const int64_t localSeconds = FloorDiv(localTicks - UnixEpochTicks, TimeSpan::TicksPerSecond);
    // Two passes settle the offset also near a daylight-saving change.
    int64_t offset = LocalOffsetTicksAtUtc(localTicks) / TimeSpan::TicksPerSecond;
    // The first pass looked up the offset as if the local reading were UTC. This one repeats it at
    // the moment that offset implies, such as 10:00 UTC for 12:00 at +02:00.
    offset = LocalOffsetTicksAtUtc((localSeconds - offset) * TimeSpan::TicksPerSecond + UnixEpochTicks) /
             TimeSpan::TicksPerSecond;
    return offset * TimeSpan::TicksPerSecond;
}

std::string OffsetText(int64_t offsetTicks) {
    const char sign = offsetTicks < 0 ? '-' : '+';
    // The sign is split off first, so -210 minutes divides into 3 and 30 and prints as -03:30.
    const int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    return fmt::format("{}{:02}:{:02}", sign, minutes / 60, minutes % 60);
}

// A cursor over an ISO 8601 text.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : text_(text) {}

    std::optional<DateTime> Read(char dateTimeSeparator) {
        const auto year = Digits(4);
        if (!year || !Accept('-'))
            return std::nullopt;
        const auto month = Digits(2);
        if (!month || !Accept('-'))
            return std::nullopt;
        const auto day = Digits(2);
        // The month is tested before DaysInMonth is called, because that throws for a month
        // outside 1 to 12 and parsing has to return nullopt.
        if (!day || *month < 1 || *month > 12 || *year < 1 || *day < 1 ||
            *day > DateTime::DaysInMonth(*year, *month)) {
            return std::nullopt;
        }
        int64_t timeTicks = 0;
        // The time is optional; a date alone means midnight.
        if (Accept(dateTimeSeparator)) {
            const auto time = Time();
            if (!time)
                return std::nullopt;
            timeTicks = *time;
        }
        int64_t ticks = DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day)) *
                            TimeSpan::TicksPerDay +
                        timeTicks;
        if (AtEnd())
            return DateTime(ticks, DateTimeKind::Unspecified);
        if (Accept('Z') || Accept('z')) {
            return AtEnd() ? std::optional(DateTime(ticks, DateTimeKind::Utc)) : std::nullopt;
        }
        const auto offset = Offset();
        if (!offset || !AtEnd())
            return std::nullopt;
        // Turns the clock reading into UTC: 12:00+02:00 becomes 10:00. The result is then given in
        // the machine's local zone, so the offset written in the text is not kept.
        ticks -= *offset;
        // Near the ends of the range the offset can push the value outside it, as in
        // 0001-01-01T00:00+02:00; the constructor would throw there.
        if (ticks < 0 || ticks > DateTime::MaxTicks)
            return std::nullopt;
        return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Accept(char c) {
        if (AtEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    // Reads exactly count digits or fails with the cursor unmoved.
    std::optional<int> Digits(size_t count) {
        if (pos_ + count > text_.size())
            return std::nullopt;
        int value = 0;
        for (size_t i = 0; i < count; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        pos_ += count;
        return value;
    }
    std::optional<int64_t> Time() {
        const auto hour = Digits(2);
        if (!hour || !Accept(':'))
            return std::nullopt;
        const auto minute = Digits(2);
        if (!minute)
            return std::nullopt;
        int second = 0;
        int64_t fraction = 0;
        if (Accept(':')) {
            const auto s = Digits(2);
            if (!s)
                return std::nullopt;
            second = *s;
            if (Accept('.')) {
                // Each digit is worth a tenth of the one before: ".25" adds 2 * 1,000,000 and 5 *
                // 100,000, which is 2,500,000 ticks.
                int64_t scale = TimeSpan::TicksPerSecond;
                size_t count = 0;
                // Digits beyond the seventh are below the tick and are dropped.
                while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
                    if (count++ < 7) {
                        scale /= 10;
                        fraction += (text_[pos_] - '0') * scale;
                    }
                    ++pos_;
                }
                if (count == 0)
                    return std::nullopt;
            }
        }
        if (*hour > 23 || *minute > 59 || second > 59)
            return std::nullopt;
        return *hour * TimeSpan::TicksPerHour + *minute * TimeSpan::TicksPerMinute +
               second * TimeSpan::TicksPerSecond + fraction;
    }
    std::optional<int64_t> Offset() {
        int sign = 0;
        if (Accept('+'))
            sign = 1;
        else if (Accept('-'))
            sign = -1;
        else
            return std::nullopt;
        const auto hours = Digits(2);
        if (!hours)
            return std::nullopt;
        // The colon may be absent, so +0200 and +02:00 read alike.
        Accept(':');
        const auto minutes = Digits(2);
        if (!minutes || *hours > 14 || *minutes > 59)
            return std::nullopt;
        return sign * (*hours * TimeSpan::TicksPerHour + *minutes * TimeSpan::TicksPerMinute);
    }

    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw Engine::ArgumentOutOfRangeException(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        throw Engine::ArgumentOutOfRangeException(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw Engine::ArgumentOutOfRangeException(
            "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    ticks_ = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
                 TimeSpan::TicksPerDay +
             TimeSpan(0, hour, minute, second, millisecond).Ticks();
}

DateTime DateTime::UtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    // The system clock counts from 1970, so the ticks up to that date are added.
    return DateTime(UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// Century years need to divide by 400: 2000 is a leap year, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        throw Engine::ArgumentOutOfRangeException("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

// Day 0 gives 1 and the first Sunday, day 6, gives 7 % 7 = 0.
Common::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Common::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // The limit is compared before adding, so a large positive count cannot overflow the sum.
    if ((ticks > 0 && ticks_ > MaxTicks - ticks) || (ticks < 0 && ticks_ < -ticks)) {
        throw Engine::ArgumentOutOfRangeException(
            "The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(ticks_ + ticks, kind_);
}

// An unspecified kind is taken as local time here, while ToLocalTime takes it as UTC.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc)
        return *this;
    const int64_t utc = ticks_ - LocalOffsetTicksAtLocal(ticks_);
    // A result beyond either end is clamped instead of throwing, so the earliest moment at +02:00
    // stays at tick 0.
    return DateTime(utc < 0 ? 0 : (utc > MaxTicks ? MaxTicks : utc), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local)
        return *this;
    const int64_t local = ticks_ + LocalOffsetTicksAtUtc(ticks_);
    return DateTime(local < 0 ? 0 : (local > MaxTicks ? MaxTicks : local), DateTimeKind::Local);
}

TimeSpan DateTime::UtcOffset() const {
    return kind_ == DateTimeKind::Utc ? TimeSpan() : TimeSpan(LocalOffsetTicksAtLocal(ticks_));
}

namespace {

std::string DateAndTimeText(const DateTime& value, char separator) {
    return fmt::format("{:04}-{:02}-{:02}{}{:02}:{:02}:{:02}", value.Year(), value.Month(), value.Day(),
                       separator, value.Hour(), value.Minute(), value.Second());
}

std::string KindSuffix(const DateTime& value) {
    switch (value.Kind()) {
        case DateTimeKind::Utc:
            return "Z";
        case DateTimeKind::Local:
            return OffsetText(value.UtcOffset().Ticks());
        default:
            return "";
    }
}

} // namespace

std::string DateTime::ToIsoString() const {
    std::string text = DateAndTimeText(*this, 'T');
    // Whole seconds get no fraction; without this test they would end in a bare dot. Otherwise
    // trailing zeros go: 2,500,000 ticks print as ".25".
    if (const int64_t fraction = ticks_ % TimeSpan::TicksPerSecond; fraction != 0) {
        std::string digits = fmt::format("{:07}", fraction);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += "." + digits;
    }
    return text + KindSuffix(*this);
}

std::string DateTime::ToIsoStringMilliseconds() const {
    return fmt::format("{}.{:03}{}", DateAndTimeText(*this, 'T'), Millisecond(), KindSuffix(*this));
}

// Leaves out fraction and zone, so reading this text back with TryParse gives whole seconds of
// unspecified kind.
std::string DateTime::ToString() const { return DateAndTimeText(*this, ' '); }

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) { return IsoReader(text).Read('T'); }

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // This attempt also covers a date without a time; the second one is for a space between date
    // and time, as ToString writes it.
    if (auto iso = TryParseIso(text))
        return iso;
    return IsoReader(text).Read(' ');
}

} // namespace Quorvanel::Common
