#pragma once

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// The display name a player typed, made safe to show and to send: surrounding white space trimmed,
// control characters removed, at most maxCharacters characters (UTF-8 sequences are kept whole).
// Nothing remains: no name, the old one stays.
std::optional<std::string> CleanDisplayName(const std::string& typed, std::size_t maxCharacters);

} // namespace Quorvanel::Zolto
