/*
 * Cuts an address down to scheme, host and path, then escapes control bytes and shortens the
 * result through Engine::Excerpt.
 */
#include "platform/http/LoggedUrl.h"

#include "engine/core/TextExcerpt.h"

#include <fmt/format.h>

namespace Platform {

std::string UrlForLog(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    std::string_view scheme;
    if (const auto separator = url.find("://"); separator != std::string_view::npos) {
        scheme = url.substr(0, separator + 3);
        url.remove_prefix(separator + 3);
    }
    const std::string_view authority = url.substr(0, url.find('/'));
    // Only the part before the first slash is searched, so an '@' in the path survives. The last
    // one counts: "a:b@c@host/x" becomes "host/x".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        url.remove_prefix(at + 1);
    std::string text;
    text.reserve(scheme.size() + url.size());
    for (const std::string_view part : {scheme, url}) {
        for (const char c : part) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F)
                text += fmt::format("\\x{:02x}", byte);
            else
                text += c;
        }
    }
    return Engine::Excerpt(text);
}

} // namespace Platform
