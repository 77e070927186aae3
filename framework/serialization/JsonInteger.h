#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace Quorvanel::Common {

namespace JsonIntegerDetail {

// The texts of the two refusals; the JSON library's own exception types, so that every reader that
// treats the library's errors as malformed input treats these alike.
std::string NotAnIntegerText(const char* typeName);
std::string OutOfRangeText(const std::string& valueText, long double low, long double high);

template <class T>
bool FloatFits(double number) {
    // The bounds are powers of two (or zero), exact in a double: [min, max + 1).
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high =
        std::is_signed_v<T> ? -low : 2.0 * (static_cast<double>(std::numeric_limits<T>::max() / 2) + 1.0);
    return std::isfinite(number) && std::trunc(number) == number && number >= low && number < high;
}

} // namespace JsonIntegerDetail

// The integer a JSON value holds, read without any wrap-around or truncation: a number of integral
// value (3 or 3.0) within T's range. A value beyond T (1e300, 4294967496 for 32 bits, -1 for an
// unsigned field) is a json out_of_range (406); anything else (a fraction, a text, a boolean, null) a
// json type_error (302). Both are the library's exceptions, so every caller treats them as malformed
// input.
template <class T, class BasicJson>
T ReadJsonInteger(const BasicJson& value) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "an integer type");
    constexpr auto low = static_cast<long double>(std::numeric_limits<T>::min());
    constexpr auto high = static_cast<long double>(std::numeric_limits<T>::max());
    if (value.is_number_unsigned()) {
        const auto number = value.template get<std::uint64_t>();
        if (std::in_range<T>(number))
            return static_cast<T>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.template get<std::int64_t>();
        if (std::in_range<T>(number))
            return static_cast<T>(number);
    } else if (value.is_number_float()) {
        const auto number = value.template get<double>();
        if (JsonIntegerDetail::FloatFits<T>(number))
            return static_cast<T>(number);
        if (std::isfinite(number) && std::trunc(number) != number) {
            throw nlohmann::json::type_error::create(302, JsonIntegerDetail::NotAnIntegerText("a fraction"),
                                                     &value);
        }
    } else {
        throw nlohmann::json::type_error::create(302, JsonIntegerDetail::NotAnIntegerText(value.type_name()),
                                                 &value);
    }
    throw nlohmann::json::out_of_range::create(
        406, JsonIntegerDetail::OutOfRangeText(value.dump(), low, high), &value);
}

} // namespace Quorvanel::Common
