#include "framework/serialization/JsonInt32Converter.h"

#include "engine/core/Exceptions.h"
#include "engine/core/ExternalJson.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

namespace Quorvanel::Common {
namespace {

void RequireInt32(const nlohmann::ordered_json& value) {
    const bool fits =
        value.is_number_unsigned()
            ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                  value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        throw Engine::ArgumentOutOfRangeException(
            fmt::format("Value {} was either too large or too small for an Int32.", value.dump()));
    }
}

} // namespace

nlohmann::ordered_json JsonInt32Converter::Parse(std::string_view text) {
    // The same reader as every outside JSON: a document nested deeper than its limit is refused before
    // anything walks it (the check below recurses once a level).
    nlohmann::ordered_json json = Engine::ParseExternalJson<nlohmann::ordered_json>(text);
    Check(json);
    return json;
}

void JsonInt32Converter::Check(const nlohmann::ordered_json& json) {
    if (json.is_number_integer()) {
        RequireInt32(json);
    } else if (json.is_structured()) {
        for (const auto& item : json)
            Check(item);
    }
}

} // namespace Quorvanel::Common
