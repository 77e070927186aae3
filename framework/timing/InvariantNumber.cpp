/*
 * Reads and writes floats with std::from_chars and std::to_chars, which ignore the locale, so the
 * decimal separator is always a point. TryParseFloat does the parsing, and ParseFloat turns its
 * empty result into an exception.
 */
#include "framework/timing/InvariantNumber.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

namespace Quorvanel::Common {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<float> InvariantNumber::TryParseFloat(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so one is removed: "+1.5" reads as 1.5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers such as the "x" in "1.5x"; a number outside float's range
    // fails through the error code.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

float InvariantNumber::ParseFloat(std::string_view text) {
    if (auto value = TryParseFloat(text))
        return *value;
    throw Engine::FormatException(fmt::format("The input string '{}' was not in a correct format.", text));
}

std::string InvariantNumber::FormatFloat(float value) {
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // The shortest form of a small value may have a negative exponent, so "1e-05" is written again
    // as "0.00001". Positive exponents such as "1e+20" stay.
    if (text.find("e-") != std::string::npos) {
        result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
        text.assign(buffer.data(), result.ptr);
    }
    return text;
}

} // namespace Quorvanel::Common
