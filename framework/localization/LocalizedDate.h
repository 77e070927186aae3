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

    // The culture by ICU locale name ("fr_FR"); empty returns to the device's.
    static void SetCulture(const std::string& localeName);
};

} // namespace Quorvanel::Common
