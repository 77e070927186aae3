#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Quorvanel::Common {

// What the back-end answers to a register or a connect.
struct UserToken {
    std::string userID;
    std::string token;
    friend bool operator==(const UserToken&, const UserToken&) = default;
};

inline void from_json(const nlohmann::json& json, UserToken& value) {
    json.at("userID").get_to(value.userID);
    json.at("token").get_to(value.token);
}
inline void to_json(nlohmann::json& json, const UserToken& value) {
    json = {{"userID", value.userID}, {"token", value.token}};
}

} // namespace Quorvanel::Common
