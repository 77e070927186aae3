#include "framework/serialization/JsonInt32Converter.h"

#include "engine/core/Exceptions.h"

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
    return nlohmann::ordered_json::parse(
        text, [](int, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed) {
            if (event == nlohmann::ordered_json::parse_event_t::value && parsed.is_number_integer())
                RequireInt32(parsed);
            return true;
        });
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
