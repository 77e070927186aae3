/*
 * Compares an array's length with the expected component count: with 4 expected, 3 gives the "less
 * values" text, 5 the "more values" text and 4 an empty one.
 */
#include "framework/serialization/EngineValueArray.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

std::string EngineValueArray::CountWarning(size_t count, std::string_view typeName, size_t expected) {
    if (count < expected) {
        return fmt::format(
            "Json array has less values ({0}) than {1} ({2}). Falling back to default value (0)", count,
            typeName, expected);
    }
    if (count > expected) {
        return fmt::format("Json array has more values ({0}) than {1} ({2}). Some data are unused", count,
                           typeName, expected);
    }
    return {};
}

} // namespace Quorvanel::Common
