#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

struct Range;

// The JSON text form of a Range: start and end joined by "-", in their stored order ("0.25-1").
class RangeConverter {
public:
    // Each bound in its shortest exact decimal form, never with a negative exponent, so that every text
    // written reads back as the same range.
    static std::string Write(const Range& range);

    // Reads "{start}-{end}". An empty bound is open: the lowest float for start, the highest for end. A dash
    // that starts a bound and is followed by a digit is that bound's sign ("-1-2" is -1 to 2). Parts after
    // the second are ignored. Fewer than two parts raise Engine::FormatException with the invalid-format
    // message; a bound that is not a number raises Engine::FormatException.
    static Range ReadText(std::string_view text);

    // The earlier object form {"start": a, "end": b}: logs a warning, and raises Engine::FormatException when
    // either member is missing.
    static Range ReadObject(std::optional<float> start, std::optional<float> end,
                            std::string_view objectText);
};

} // namespace Quorvanel::Common
