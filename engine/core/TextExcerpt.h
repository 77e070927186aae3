#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// The longest run of outside content (a file, an answer, a parser message quoting them) that a log
// line carries, so one damaged input cannot make a line of megabytes.
inline constexpr std::size_t kMaxQuotedCharacters = 512;

// The text itself when it fits; else its first `limit` bytes (never splitting a UTF-8 sequence)
// followed by "... (N more bytes)".
std::string Excerpt(std::string_view text, std::size_t limit = kMaxQuotedCharacters);

} // namespace Engine
