#include "framework/server/Error.h"

#include <nlohmann/json.hpp>

namespace Quorvanel::Common {

Error::Error(std::string_view text) : hasError(!text.empty()), message(text) {}

std::string Error::ToString() const {
    nlohmann::ordered_json json;
    json["hasError"] = hasError;
    json["uri"] = uri;
    json["message"] = message;
    json["method"] = method;
    json["code"] = code;
    // A server may answer with bytes that are not UTF-8; the text form must never fail.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void to_json(nlohmann::json& json, const Error& error) {
    json = nlohmann::json{{"hasError", error.hasError}, {"uri", error.uri}, {"message", error.message}, {"method", error.method}, {"code", error.code}};
}

void from_json(const nlohmann::json& json, Error& error) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "an Error must be read from a JSON object", &json);
    if (auto it = json.find("hasError"); it != json.end()) error.hasError = it->get<bool>();
    if (auto it = json.find("uri"); it != json.end()) error.uri = it->get<std::string>();
    if (auto it = json.find("message"); it != json.end()) error.message = it->get<std::string>();
    if (auto it = json.find("method"); it != json.end()) error.method = it->get<std::string>();
    if (auto it = json.find("code"); it != json.end()) error.code = it->get<std::int32_t>();
}

} // namespace Quorvanel::Common
