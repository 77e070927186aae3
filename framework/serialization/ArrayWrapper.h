#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace Quorvanel::Common {

// The record the engine's JSON utility needs around a bare array: {"datas": [...]}.
template <class T>
struct ArrayWrapper {
    std::vector<T> datas;
};

template <class BasicJson, class T>
void to_json(BasicJson& json, const ArrayWrapper<T>& wrapper) {
    json = BasicJson::object();
    json["datas"] = wrapper.datas;
}

template <class BasicJson, class T>
void from_json(const BasicJson& json, ArrayWrapper<T>& wrapper) {
    wrapper.datas.clear();
    if (const auto it = json.find("datas"); it != json.end() && !it->is_null())
        it->get_to(wrapper.datas);
}

} // namespace Quorvanel::Common
