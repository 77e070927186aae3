#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace Engine {

// JSON that comes from outside the program (servers, downloads, remote configuration, save files,
// preferences) is refused when it nests deeper than this: the library's dump, comparison and
// conversions recurse once a level, so a hostile document could otherwise overflow the stack.
inline constexpr int kMaxExternalJsonDepth = 64;

// Parses outside JSON in time linear in its size (for ordered_json too, whose own parse is quadratic in the
// members of an object: see OrderedMapIndex). Throws Json::parse_error for a text that is not JSON or nests
// deeper than kMaxExternalJsonDepth (refused by a linear pass over the text, before anything is built); the
// error's text quotes at most kMaxQuotedCharacters of the input. A repeated key of an object keeps the place
// of its first occurrence and the value of its last, as in the library's parse.
template <class Json = nlohmann::json>
Json ParseExternalJson(std::string_view text);

// The same, answering a discarded value (is_discarded()) instead of throwing.
template <class Json = nlohmann::json>
Json ParseExternalJsonOrDiscarded(std::string_view text);

extern template nlohmann::json ParseExternalJson<nlohmann::json>(std::string_view);
extern template nlohmann::ordered_json ParseExternalJson<nlohmann::ordered_json>(std::string_view);
extern template nlohmann::json ParseExternalJsonOrDiscarded<nlohmann::json>(std::string_view);
extern template nlohmann::ordered_json ParseExternalJsonOrDiscarded<nlohmann::ordered_json>(std::string_view);

} // namespace Engine
