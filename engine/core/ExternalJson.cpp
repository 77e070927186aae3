#include "engine/core/ExternalJson.h"

#include "engine/core/TextExcerpt.h"

#include <cstring>
#include <string>

namespace Engine {

namespace {

// The library's message after its "[json.exception.parse_error.N] parse error ...: " prefix.
std::string_view Detail(const nlohmann::json::parse_error& error) {
    std::string_view text = error.what();
    const auto colon = text.find(": ");
    return colon == std::string_view::npos ? text : text.substr(colon + 2);
}

// One pass over the text: the deepest nesting of arrays and objects outside strings. Brackets inside a
// string (escaped quotes included) are no nesting. The count is exact for every prefix that the parser
// accepts, and the parser stops at the first byte where a damaged text could make the two differ, so
// refusing on this count refuses exactly the documents the parser would build too deep.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char c = *at++;
        if (c == '"') {
            // Skip the string: to its closing quote, stepping over each escaped character.
            while (at < end) {
                const char* stop =
                    static_cast<const char*>(std::memchr(at, '"', static_cast<std::size_t>(end - at)));
                if (stop == nullptr)
                    return false; // unterminated: the parser refuses it at this string
                std::size_t backslashes = 0;
                for (const char* back = stop; back > at && back[-1] == '\\'; --back)
                    ++backslashes;
                at = stop + 1;
                if (backslashes % 2 == 0)
                    break;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

template <class Json>
Json ParseExternalJson(std::string_view text) {
    if (NestsDeeperThan(text, kMaxExternalJsonDepth)) {
        throw Json::parse_error::create(
            101, 0, "JSON nested deeper than " + std::to_string(kMaxExternalJsonDepth) + " levels refused",
            nullptr);
    }
    try {
        return Json::parse(text);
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
