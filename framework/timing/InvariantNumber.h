#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// Culture-free number texts: a decimal point, no grouping.
class InvariantNumber {
public:
    // Blanks around and a leading "+" are allowed; the whole rest must be the number.
    static std::optional<float> TryParseFloat(std::string_view text);
    // As TryParseFloat; a text that is not a number raises Engine::FormatException.
    static float ParseFloat(std::string_view text);
    // The shortest text that reads back as the same float, never with a negative exponent ("0.25", "1",
    // "1e+20", "0.00001").
    static std::string FormatFloat(float value);
};

} // namespace Quorvanel::Common
