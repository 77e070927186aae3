#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// The array form shared by the converters of the engine's value types: components in order, as numbers.
class EngineValueArray {
public:
    // The warning for an array of `count` numbers where `expected` are read, or an empty text when the count
    // is right.
    static std::string CountWarning(size_t count, std::string_view typeName, size_t expected);

    // Reads the components of an array; missing ones stay 0 and surplus ones are ignored, each with a warning
    // handed to `warn`. A value that is not an array raises nlohmann::json::type_error.
    template <class Number, size_t N, class BasicJson, class Warn>
    static std::array<Number, N> Read(const BasicJson& json, std::string_view typeName, Warn&& warn) {
        if (!json.is_array()) {
            throw nlohmann::json::type_error::create(
                302, std::string("type must be array, but is ") + json.type_name(), &json);
        }
        if (const auto warning = CountWarning(json.size(), typeName, N); !warning.empty())
            warn(warning);
        std::array<Number, N> components{};
        for (size_t i = 0; i < N && i < json.size(); ++i)
            components[i] = json[i].template get<Number>();
        return components;
    }
};

} // namespace Quorvanel::Common
