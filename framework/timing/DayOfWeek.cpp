/*
 * Converts between weekdays and their English names. The enum's number is the index into one
 * table, so the table must keep the enum's order, starting with Sunday at 0.
 */
#include "framework/timing/DayOfWeek.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Quorvanel::Common {
namespace {

constexpr std::array<std::string_view, 7> Names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts are needed because std::tolower is undefined for the negative values a signed
        // char can hold.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view DayOfWeekName(DayOfWeek day) {
    // A negative enum value turns into a huge size_t, so the single upper bound check catches it
    // too.
    const auto index = static_cast<size_t>(day);
    return index < Names.size() ? Names[index] : std::string_view("Unknown");
}

std::optional<DayOfWeek> TryParseDayOfWeek(std::string_view text) {
    for (size_t i = 0; i < Names.size(); ++i) {
        if (EqualsIgnoringCase(text, Names[i]))
            return static_cast<DayOfWeek>(i);
    }
    // Exactly one digit is accepted: "3" gives Wednesday, while "7" and "03" give nothing.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '6')
        return static_cast<DayOfWeek>(text[0] - '0');
    return std::nullopt;
}

} // namespace Quorvanel::Common
