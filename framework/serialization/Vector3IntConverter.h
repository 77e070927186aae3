/*
 * Lets nlohmann::json convert glm::ivec3 values directly: the adl_serializer specialization
 * forwards to Write and Read, which map the vector to and from a three-element array.
 */
#pragma once

#include "framework/serialization/EngineValueArray.h"

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Quorvanel::Common {

// The 3D integer vector as the array [x, y, z] of 32-bit integers.
class Vector3IntConverter {
public:
    template <class BasicJson>
    static void Write(BasicJson& json, const glm::ivec3& value) {
        // The order x, y, z must match the indexes in Read, because the array carries no component
        // names.
        json = BasicJson::array({value.x, value.y, value.z});
    }

    template <class BasicJson>
    static glm::ivec3 Read(const BasicJson& json) {
        // The count 3 is fixed at compile time, so c[0] to c[2] are the whole result.
        const auto c = EngineValueArray::Read<int32_t, 3>(json, "Vector3Int", &Warn);
        return glm::ivec3(c[0], c[1], c[2]);
    }

private:
    // Logs under this converter's own name.
    static void Warn(const std::string& message);
};

} // namespace Quorvanel::Common

// Picked up by nlohmann::json through the type alone; code that converts a glm::ivec3 must include
// this header.
template <>
struct nlohmann::adl_serializer<glm::ivec3> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const glm::ivec3& value) {
        Quorvanel::Common::Vector3IntConverter::Write(json, value);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, glm::ivec3& value) {
        value = Quorvanel::Common::Vector3IntConverter::Read(json);
    }
};
