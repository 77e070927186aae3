#pragma once

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

// A serialisable pair {"key": ..., "value": ...} for editor-authored lookup lists. (The one-argument
// KeyValue of the save file, "k" and "v", is another record.)
template <class K, class V>
struct KeyValuePair {
    K key{};
    V value{};

    bool operator==(const KeyValuePair&) const = default;
};

template <class BasicJson, class K, class V>
void to_json(BasicJson& json, const KeyValuePair<K, V>& pair) {
    json = BasicJson::object();
    json["key"] = pair.key;
    json["value"] = pair.value;
}

template <class BasicJson, class K, class V>
void from_json(const BasicJson& json, KeyValuePair<K, V>& pair) {
    if (const auto it = json.find("key"); it != json.end())
        it->get_to(pair.key);
    if (const auto it = json.find("value"); it != json.end())
        it->get_to(pair.value);
}

} // namespace Quorvanel::Common
