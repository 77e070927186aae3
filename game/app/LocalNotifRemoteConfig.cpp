/*
 * Reads one JSON object into a notification's settings. Each member is found by a case-insensitive
 * scan of the keys; a missing or null member leaves its field unchanged, while a value that cannot
 * be converted throws to the caller.
 */
#include "game/app/LocalNotifRemoteConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Quorvanel::Zolto {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative character
    // values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A null does not end the search, so {"id": null, "ID": "x"} gives "x". The pointer refers into
// json and is valid only as long as json is.
const nlohmann::json* Find(const nlohmann::json& json, const std::string& key) {
    const std::string wanted = Lower(key);
    for (auto it = json.begin(); it != json.end(); ++it)
        if (Lower(it.key()) == wanted && !it->is_null())
            return &*it;
    return nullptr;
}

template <class T>
void ReadInto(const nlohmann::json& json, const char* key, T& field) {
    if (const auto* value = Find(json, key))
        value->get_to(field);
}

} // namespace

void from_json(const nlohmann::json& json, LocalNotifRemoteConfig& config) {
    // Without this check a null entry would have no keys to scan and would pass as a config full
    // of defaults.
    if (!json.is_object())
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    ReadInto(json, "ID", config.ID);
    ReadInto(json, "Enabled", config.Enabled);
    ReadInto(json, "Priority", config.Priority);
    ReadInto(json, "NotifType", config.NotifType);
    ReadInto(json, "OnlyOneTime", config.OnlyOneTime);
    if (const auto* rewards = Find(json, "Rewards"))
        config.Rewards = rewards->get<std::vector<std::string>>();
    if (const auto* redirection = Find(json, "Redirection"))
        config.Redirection = redirection->get<RedirectionConfig>();
}

} // namespace Quorvanel::Zolto
