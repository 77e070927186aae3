/*
 * Works out from a day, a month and a duration which yearly edition is running or comes next. The
 * start day is parsed again on each call, and the end date and the edition id both derive from
 * CurrentOrNextStartDate, so they agree for the same nowUtc.
 */
#include "game/events/EventConfig.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <charconv>

namespace Quorvanel::Zolto {

namespace {

using Common::DateTime;
using Common::DateTimeKind;

// A common year: a day that only leap years have is refused, since the edition recurs every year.
constexpr int COMMON_YEAR = 2001;

// Accepts the text only when all of it is one integer; empty text, trailing characters and
// overflow give no value.
std::optional<int> ReadNumber(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

DateTime MidnightUtc(int year, const EventConfig::DayAndMonth& date) {
    return DateTime(year, date.month, date.day, 0, 0, 0, 0, DateTimeKind::Utc);
}

} // namespace

std::optional<EventConfig::DayAndMonth> EventConfig::StartDayAndMonth() const {
    // Splits at the first dash: "05-03" gives day 5 and month 3, while "5--3" gives month -3 and
    // is refused below.
    const auto dash = DayToStart.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    const auto day = ReadNumber(std::string_view(DayToStart).substr(0, dash));
    const auto month = ReadNumber(std::string_view(DayToStart).substr(dash + 1));
    // The month is checked before DaysInMonth is asked about it. "31-4" fails, since April has 30
    // days.
    if (!day || !month || *month < 1 || *month > 12 || *day < 1 ||
        *day > DateTime::DaysInMonth(COMMON_YEAR, *month))
        return std::nullopt;
    return DayAndMonth{*day, *month};
}

bool EventConfig::IsValid() const {
    return DURATION_IN_DAYS.Contains(DurationInDays) && StartDayAndMonth().has_value();
}

DateTime EventConfig::CurrentOrNextStartDate(DateTime nowUtc) const {
    const auto date = StartDayAndMonth();
    if (!date)
        throw Engine::InvalidOperationException("The event " + Id +
                                                " has an unreadable start day: " + DayToStart);
    const int year = nowUtc.Year();
    DateTime start = MidnightUtc(year, *date);
    const DateTime end = start.AddDays(DurationInDays);
    // Strictly less, so the edition still counts as current at the exact moment it ends.
    if (end < nowUtc)
        return MidnightUtc(year + 1, *date);
    // With "20-12" and 30 days, on 5 January 2025 this year's start is 20 December 2025 and its
    // end falls in 2026. The previous edition ran until 19 January 2025, so 20 December 2024 is
    // returned.
    if (start > nowUtc && start.Year() != end.Year()) {
        // The edition that began last year may still run after New Year.
        const DateTime previous = MidnightUtc(year - 1, *date);
        if (previous.AddDays(DurationInDays) >= nowUtc)
            return previous;
    }
    return start;
}

DateTime EventConfig::CurrentOrNextEndDate(DateTime nowUtc) const {
    return CurrentOrNextStartDate(nowUtc).AddDays(DurationInDays);
}

std::string EventConfig::EditionId(DateTime nowUtc) const {
    // The year is that of the start, not of nowUtc: in the January example above the id ends in
    // _2024.
    return fmt::format("{}_{:04d}", Id, CurrentOrNextStartDate(nowUtc).Year());
}

} // namespace Quorvanel::Zolto
