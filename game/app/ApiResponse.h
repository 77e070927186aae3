#pragma once

#include "framework/serialization/JsonInteger.h"
#include "framework/server/Headers.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// One sub-answer of a game-server batch: the body of that sub-request's answer as one text.
struct ApiResponse {
    std::string contenttype;
    std::string response;
    std::int32_t status = 0;
    std::optional<Common::Headers> headers;

    // The value of the first header whose name equals key, ignoring case; absent without one.
    std::optional<std::string> GetHeader(const std::string& key) const;
};

// Lenient: a missing or null member keeps its default. A member of another type throws, and so does
// a status that is no integer of 32 bits (4294967496 would otherwise wrap to 200).
template <class Json>
void from_json(const Json& json, ApiResponse& answer) {
    answer = ApiResponse{};
    const auto text = [&](const char* key, std::string& field) {
        if (const auto found = json.find(key); found != json.end() && !found->is_null())
            field = found->template get<std::string>();
    };
    text("contenttype", answer.contenttype);
    text("response", answer.response);
    if (const auto status = json.find("status"); status != json.end() && !status->is_null())
        answer.status = Common::ReadJsonInteger<std::int32_t>(*status);
    if (const auto headers = json.find("headers"); headers != json.end() && !headers->is_null()) {
        Common::Headers read;
        for (const auto& [name, value] : headers->items())
            read[name] = value.is_string() ? value.template get<std::string>() : value.dump();
        answer.headers = std::move(read);
    }
}

} // namespace Quorvanel::Zolto
