/*
 * Passes links to the platform launcher, and helps callers recognise web links and build URLs from
 * raw text. The methods share no state.
 */
#include "framework/views/LinkOpening.h"

#include "framework/tools/Log.h"
#include "platform/UrlLauncher.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Quorvanel::Common {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, because std::equal reads as many characters of the text as
    // the prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char may hold.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool LinkOpening::Open(std::string_view url) {
    if (Platform::UrlLauncher::Open(url))
        return true;
    Log::Warning(fmt::format("The link \"{}\" was not opened: only http, https and mailto links are", url));
    return false;
}

bool LinkOpening::IsWebLink(std::string_view text) {
    return StartsWithIgnoringCase(text, "http://") || StartsWithIgnoringCase(text, "https://");
}

std::string LinkOpening::EscapeDataString(std::string_view text) {
    std::string escaped;
    // Room for the worst case, where each byte becomes three characters.
    escaped.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            // Works byte by byte: a space (0x20) becomes %20, and a two-byte UTF-8 character
            // becomes two escapes.
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

} // namespace Quorvanel::Common
