/*
 * Converts a Range to and from its dash-joined text and also accepts the object form. ReadText
 * splits with signs first, falls back to splitting at every dash, and then turns the first two
 * parts into bounds, with InvariantNumber reading the numbers. The bounds stay in the order given,
 * so a reversed range survives a round trip.
 */
#include "framework/timing/RangeConverter.h"

#include "engine/core/Exceptions.h"
#include "framework/timing/InvariantNumber.h"
#include "framework/timing/Range.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

#include <cctype>
#include <limits>
#include <vector>

namespace Quorvanel::Common {
namespace {

// A point counts as well as a digit, so "-.5" starts with a sign. A dash at the very end of the
// text has nothing after it and stays a separator.
bool StartsSignedNumber(std::string_view text, size_t pos) {
    return pos + 1 < text.size() && text[pos] == '-' &&
           (std::isdigit(static_cast<unsigned char>(text[pos + 1])) || text[pos + 1] == '.');
}

// Splits at every "-"; with signedBounds, a dash that starts a bound before a digit stays with the bound.
std::vector<std::string_view> SplitBounds(std::string_view text, bool signedBounds) {
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (true) {
        // Searching from behind the sign keeps it in the part: "-1--2" gives "-1" and "-2", where
        // the middle dash separates and the next one is a sign.
        const size_t searchFrom = signedBounds && StartsSignedNumber(text, pos) ? pos + 1 : pos;
        const size_t dash = text.find('-', searchFrom);
        if (dash == std::string_view::npos) {
            // The last part is added even when empty, so "5-" yields "5" and "", which ReadText
            // takes as an open end.
            parts.push_back(text.substr(pos));
            return parts;
        }
        parts.push_back(text.substr(pos, dash - pos));
        pos = dash + 1;
    }
}

} // namespace

std::string RangeConverter::Write(const Range& range) {
    return InvariantNumber::FormatFloat(range.start) + "-" + InvariantNumber::FormatFloat(range.end);
}

Range RangeConverter::ReadText(std::string_view text) {
    auto parts = SplitBounds(text, true);
    // A lone leading dash before a single number ("-5") cannot be a sign: it is the separator of an open
    // start.
    if (parts.size() < 2)
        parts = SplitBounds(text, false);
    // After the second split "-5" has the parts "" and "5", from the lowest float to 5. A text
    // without a dash still has one part and fails here.
    if (parts.size() < 2) {
        throw Engine::FormatException(fmt::format(
            "Invalid format (\"{}\"). Range must contains min / max splitted by \"-\" char", text));
    }
    const float start =
        parts[0].empty() ? std::numeric_limits<float>::lowest() : InvariantNumber::ParseFloat(parts[0]);
    const float end =
        parts[1].empty() ? std::numeric_limits<float>::max() : InvariantNumber::ParseFloat(parts[1]);
    return Range(start, end);
}

Range RangeConverter::ReadObject(std::optional<float> start, std::optional<float> end,
                                 std::string_view objectText) {
    Log::Warning(
        "Range seems to be serialized with previous ways (json object instead of \"start-end\" format). "
        "Action: ensure you serialize it with the right way");
    if (!start || !end) {
        throw Engine::FormatException(fmt::format(
            "Fail to get start OR end property on json \"{}\" resulting to a Range deserialization failure",
            objectText));
    }
    return Range(*start, *end);
}

} // namespace Quorvanel::Common
