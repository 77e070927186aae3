#pragma once

#include "engine/core/ExternalJson.h"
#include "framework/serialization/ArrayWrapper.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Quorvanel::Common {

// Bare JSON arrays through the {"datas": ...} wrapper that the engine's JSON utility needs.
class JsonArrayUtility {
public:
    // The array text, unchanged, parsed as the "datas" of an ArrayWrapper<T>.
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        const std::string wrapped = "{\"datas\":" + std::string(json) + "}";
        return Engine::ParseExternalJson<nlohmann::ordered_json>(wrapped).get<ArrayWrapper<T>>().datas;
    }

    // One item: a text as a JSON string, a number or boolean as itself, an enumeration as its integer, any
    // other value as the JSON utility writes it.
    template <class T>
    static std::string ToJson(const T& item) {
        if constexpr (std::is_enum_v<T>) {
            return nlohmann::ordered_json(static_cast<std::underlying_type_t<T>>(item)).dump();
        } else {
            return nlohmann::ordered_json(item).dump();
        }
    }

    // "[" + the items in JSON form joined by "," + "]".
    template <class T>
    static std::string ToJson(const std::vector<T>& list) {
        std::string text = "[";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i != 0)
                text += ",";
            text += ToJson(list[i]);
        }
        return text + "]";
    }
};

} // namespace Quorvanel::Common
