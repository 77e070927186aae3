/*
 * Shortens text for a log line by cutting at the limit and stepping back to a character's first
 * byte.
 */
#include "engine/core/TextExcerpt.h"

namespace Engine {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string Excerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return std::string(text);
    std::size_t cut = limit;
    // With limit 2, "a€" is cut to "a".
    while (cut > 0 && IsContinuationByte(text[cut]))
        --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size() - cut) + " more bytes)";
}

} // namespace Engine
