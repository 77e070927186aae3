/*
 * Words the messages of the exceptions that ReadJsonInteger throws.
 */
#include "framework/serialization/JsonInteger.h"

#include <fmt/format.h>

namespace Quorvanel::Common::JsonIntegerDetail {

std::string NotAnIntegerText(const char* typeName) {
    return std::string("type must be an integer, but is ") + typeName;
}

// The .0f format prints the bounds without fraction or exponent, so int8_t shows [-128, 127].
std::string OutOfRangeText(const std::string& valueText, long double low, long double high) {
    return fmt::format("the number {} is outside the integer range [{:.0f}, {:.0f}]", valueText, low, high);
}

} // namespace Quorvanel::Common::JsonIntegerDetail
