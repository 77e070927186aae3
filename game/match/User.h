#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Quorvanel::Zolto {

// A player's public identity: the local player, a computer opponent or a leaderboard row.
// Absent texts are null in JSON.
struct User {
    std::optional<std::string> id;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarID;
    std::optional<std::string> diceSkinID;
    // Marks the local player's record; never written to or read from JSON.
    bool IsLocalUser = false;
};

namespace JsonFields {

template <class Json>
Json OptionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

template <class Json>
std::optional<std::string> ReadOptionalText(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return std::nullopt;
    return found->template get<std::string>();
}

} // namespace JsonFields

template <class Json>
void to_json(Json& json, const User& user) {
    json = Json::object();
    json["id"] = JsonFields::OptionalText<Json>(user.id);
    json["displayName"] = JsonFields::OptionalText<Json>(user.displayName);
    json["avatarID"] = JsonFields::OptionalText<Json>(user.avatarID);
    json["diceSkinID"] = JsonFields::OptionalText<Json>(user.diceSkinID);
}

template <class Json>
void from_json(const Json& json, User& user) {
    user.id = JsonFields::ReadOptionalText(json, "id");
    user.displayName = JsonFields::ReadOptionalText(json, "displayName");
    user.avatarID = JsonFields::ReadOptionalText(json, "avatarID");
    user.diceSkinID = JsonFields::ReadOptionalText(json, "diceSkinID");
    user.IsLocalUser = false;
}

} // namespace Quorvanel::Zolto
