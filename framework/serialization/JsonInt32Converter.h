#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace Quorvanel::Common {

// Reads JSON into the library's generic containers with every integer token as a 32-bit integer: texts stay
// texts, booleans stay booleans, floating numbers are doubles. The cloud save parses the server's copy of the
// save store with it, so that integers reach the store as 32-bit values. It only reads.
class JsonInt32Converter {
public:
    // An integer outside the 32-bit range raises Engine::ArgumentOutOfRangeException; a text that is not
    // JSON, or nests deeper than Engine::kMaxExternalJsonDepth, raises nlohmann::json::parse_error.
    static nlohmann::ordered_json Parse(std::string_view text);
    // The same check over a value already parsed (recursive: give it outside JSON only as Parse or
    // Engine::ParseExternalJson read it).
    static void Check(const nlohmann::ordered_json& json);
};

} // namespace Quorvanel::Common
