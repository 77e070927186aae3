/*
 * Lets nlohmann::json convert glm::ivec2 values directly: the adl_serializer specialization
 * forwards to Write and Read, which map the vector to and from a two-element array.
 */
#pragma once

#include "framework/serialization/EngineValueArray.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Quorvanel::Common {

// The 2D integer vector as the array [x, y] of 32-bit integers.
class Vector2IntConverter {
public:
    template <class BasicJson>
    static void Write(BasicJson& json, const glm::ivec2& value) {
        json = BasicJson::array({value.x, value.y});
    }

    template <class BasicJson>
    static glm::ivec2 Read(const BasicJson& json) {
        // The element type is int32_t here, so the components never pass through float, which
        // cannot hold every integer above 16777216 exactly.
        const auto c = EngineValueArray::Read<int32_t, 2>(json, "Vector2Int", &Warn);
        return glm::ivec2(c[0], c[1]);
    }

private:
    // Logs under this converter's own name.
    static void Warn(const std::string& message);
};

} // namespace Quorvanel::Common

// A separate specialization from the one for glm::vec2, since the two are distinct types; code
// that converts a glm::ivec2 must include this header.
template <>
struct nlohmann::adl_serializer<glm::ivec2> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const glm::ivec2& value) {
        Quorvanel::Common::Vector2IntConverter::Write(json, value);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, glm::ivec2& value) {
        value = Quorvanel::Common::Vector2IntConverter::Read(json);
    }
};
