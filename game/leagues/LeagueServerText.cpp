/*
 * Shortens server texts for the log and makes ids fit for a URL path.
 */
#include "game/leagues/LeagueServerText.h"

namespace Quorvanel::Zolto {

std::string LeagueServerText::Excerpt(std::string_view body) {
    // 512 bytes pass whole; 513 become 512 plus the three dots.
    if (body.size() <= MAX_LOGGED_BODY_CHARACTERS)
        return std::string(body);
    return std::string(body.substr(0, MAX_LOGGED_BODY_CHARACTERS)) + "...";
}

std::string LeagueServerText::PercentEncodeSegment(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : text) {
        // Unsigned, because a negative char would give a negative index into HEX below. The byte
        // 0xC3 becomes %C3, and a dot becomes %2E.
        const auto byte = static_cast<unsigned char>(character);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '~';
        if (kept) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace Quorvanel::Zolto
