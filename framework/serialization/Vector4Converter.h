#pragma once

#include "framework/serialization/EngineValueArray.h"

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Quorvanel::Common {

// The 4D vector, and the RGBA colour (r, g, b, a are x, y, z, w) as the array [x, y, z, w] of floats.
class Vector4Converter {
public:
    template <class BasicJson>
    static void Write(BasicJson& json, const glm::vec4& value) {
        json = BasicJson::array({value.x, value.y, value.z, value.w});
    }

    template <class BasicJson>
    static glm::vec4 Read(const BasicJson& json) {
        const auto c = EngineValueArray::Read<float, 4>(json, "Vector4", &Warn);
        return glm::vec4(c[0], c[1], c[2], c[3]);
    }

private:
    // Logs under this converter's own name.
    static void Warn(const std::string& message);
};

} // namespace Quorvanel::Common

template <>
struct nlohmann::adl_serializer<glm::vec4> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const glm::vec4& value) {
        Quorvanel::Common::Vector4Converter::Write(json, value);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, glm::vec4& value) {
        value = Quorvanel::Common::Vector4Converter::Read(json);
    }
};
