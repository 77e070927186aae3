/*
 * Reads, orders and prints version numbers held as four numeric slots, where -1 marks a part the
 * text did not have.
 */
#include "framework/qa/Version.h"

#include "engine/core/Exceptions.h"

#include <charconv>

namespace Quorvanel::Common {

bool Version::TryParse(std::string_view text, Version& version) {
    Version parsed;
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        auto dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Refuses a fifth part before it is written past the array, and the empty parts of "",
        // "1..2" and "1.2.".
        if (count == 4 || part.empty())
            return false;
        long long value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so "3b" gives 3 with the end
        // short of the part and is refused.
        if (error != std::errc() || end != part.data() + part.size() || value < 0 || value > 0x7fffffff)
            return false;
        parsed.parts_[count++] = value;
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (count < 2)
        return false;
    // Assigned only here, so a refused text leaves the caller's version untouched.
    version = parsed;
    return true;
}

Version Version::Parse(std::string_view text) {
    Version version;
    if (!TryParse(text, version))
        throw Engine::FormatException(
            "\"" + std::string(text) +
            "\" is not a version number (two to four dot-separated non-negative integers)");
    return version;
}

std::string Version::ToString() const {
    std::string text;
    for (long long part : parts_) {
        if (part < 0)
            break;
        if (!text.empty())
            text += '.';
        text += std::to_string(part);
    }
    return text;
}

} // namespace Quorvanel::Common
