#pragma once

#include "framework/timing/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Dates in the device's culture (the locale of the environment's language settings), through ICU.
// Main thread only.
class LocalizedDate {
public:
    // ISO 8601 first, then each of the culture's own date-and-time and date patterns (short to full). A time
    // written in UTC or with an offset comes back in local time; a time without a zone is local.
    // Nothing when no pattern reads the whole text.
    static std::optional<DateTime> TryParse(std::string_view text);
    // The local date in the culture's short date pattern.
    static std::string ShortDate(const DateTime& local);
    // The month (1 to 12) and year as a title reads them in the current language ("January 2027",
    // "janvier 2027"), from ICU's names and pattern; a language ICU has no data for reads in the
    // culture's. A month out of range raises Engine::ArgumentOutOfRangeException.
    static std::string MonthAndYear(int month, int year);
    // The day of the month as a date reads in the current language ("March 3", "3 mars"), the same way.
    static std::string MonthAndDay(int month, int day);
    // The month's name (1 to 12) standing alone in the current language ("January", "janvier"), the same way.
    static std::string MonthName(int month);

    // The culture by ICU locale name ("fr_FR"); empty returns to the device's.
    static void SetCulture(const std::string& localeName);
};

} // namespace Quorvanel::Common
