#pragma once

#include "framework/serialization/EngineValueArray.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Quorvanel::Common {

// The rotation quaternion as the array [x, y, z, w] of floats.
class QuaternionConverter {
public:
    template <class BasicJson>
    static void Write(BasicJson& json, const glm::quat& value) {
        json = BasicJson::array({value.x, value.y, value.z, value.w});
    }

    template <class BasicJson>
    static glm::quat Read(const BasicJson& json) {
        const auto c = EngineValueArray::Read<float, 4>(json, "Quaternion", &Warn);
        return glm::quat(c[3], c[0], c[1], c[2]); // glm takes w first
    }

private:
    // Logs under this converter's own name.
    static void Warn(const std::string& message);
};

} // namespace Quorvanel::Common

template <>
struct nlohmann::adl_serializer<glm::quat> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const glm::quat& value) {
        Quorvanel::Common::QuaternionConverter::Write(json, value);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, glm::quat& value) {
        value = Quorvanel::Common::QuaternionConverter::Read(json);
    }
};
