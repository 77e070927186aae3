/*
 * Lets nlohmann::json convert glm::vec2 values directly: the adl_serializer specialization
 * forwards to Write and Read, which map the vector to and from a two-element array.
 */
#pragma once

#include "framework/serialization/EngineValueArray.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Quorvanel::Common {

// The 2D vector as the array [x, y] of floats.
class Vector2Converter {
public:
    template <class BasicJson>
    static void Write(BasicJson& json, const glm::vec2& value) {
        json = BasicJson::array({value.x, value.y});
    }

    template <class BasicJson>
    static glm::vec2 Read(const BasicJson& json) {
        // Warn is handed over as a function pointer, and "Vector2" is the type name that goes with
        // it; c[0] is x and c[1] is y.
        const auto c = EngineValueArray::Read<float, 2>(json, "Vector2", &Warn);
        return glm::vec2(c[0], c[1]);
    }

private:
    // Logs under this converter's own name.
    static void Warn(const std::string& message);
};

} // namespace Quorvanel::Common

// The hooks are attached by specializing adl_serializer, so nothing has to be added to glm's
// namespace. Code that converts a glm::vec2 must include this header.
template <>
struct nlohmann::adl_serializer<glm::vec2> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const glm::vec2& value) {
        Quorvanel::Common::Vector2Converter::Write(json, value);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, glm::vec2& value) {
        value = Quorvanel::Common::Vector2Converter::Read(json);
    }
};
