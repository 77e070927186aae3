#include "engine/core/ExternalJson.h"

#include "engine/core/TextExcerpt.h"

#include <string>

namespace Engine {

namespace {

struct TooDeep {};

// The library's message after its "[json.exception.parse_error.N] parse error ...: " prefix.
std::string_view Detail(const nlohmann::json::parse_error& error) {
    std::string_view text = error.what();
    const auto colon = text.find(": ");
    return colon == std::string_view::npos ? text : text.substr(colon + 2);
}

} // namespace

template <class Json>
Json ParseExternalJson(std::string_view text) {
    const auto limitDepth = [](int depth, typename Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= kMaxExternalJsonDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text, limitDepth);
    } catch (const TooDeep&) {
        throw Json::parse_error::create(
            101, 0, "JSON nested deeper than " + std::to_string(kMaxExternalJsonDepth) + " levels refused",
            nullptr);
    } catch (const nlohmann::json::parse_error& error) {
        throw Json::parse_error::create(error.id, error.byte, Excerpt(Detail(error)), nullptr);
    }
}

template <class Json>
Json ParseExternalJsonOrDiscarded(std::string_view text) {
    try {
        return ParseExternalJson<Json>(text);
    } catch (const nlohmann::json::parse_error&) {
        return Json(Json::value_t::discarded);
    }
}

template nlohmann::json ParseExternalJson<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseExternalJson<nlohmann::ordered_json>(std::string_view);
template nlohmann::json ParseExternalJsonOrDiscarded<nlohmann::json>(std::string_view);
template nlohmann::ordered_json ParseExternalJsonOrDiscarded<nlohmann::ordered_json>(std::string_view);

} // namespace Engine
