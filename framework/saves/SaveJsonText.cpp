/*
 * Writes and reads the JSON text of single values and keeps no state. The Append functions add to
 * the end of the caller's string and leave separators to the caller. The Parse functions accept
 * the whole text or nothing and change the output only on success; between them they read back
 * what AppendFloat writes, one taking finite numbers and the other the three names.
 */
#include "framework/saves/SaveJsonText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Quorvanel::Common {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence that starts at text[at], or 0 when it is not valid
// (overlong forms, surrogates and code points above U+10FFFF included).
std::size_t ValidUtf8Length(std::string_view text, std::size_t at) {
    // Reads without a bounds check, so at must lie inside the text and a later byte may be read
    // only after continuation has accepted it.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const auto continuation = [&](std::size_t i) { return at + i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    // 0xC0 and 0xC1 could only start overlong forms of ASCII. ASCII itself gives 0 here, as
    // AppendString handles it earlier.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) {
            return 0;
        }
        // E0 9F BF would spell U+07FF, which fits in two bytes, and ED A0 80 the surrogate U+D800.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F)) {
            return 0;
        }
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) {
            return 0;
        }
        // F0 8F BF BF would spell U+FFFF, which fits in three bytes, and F4 90 80 80 would be
        // U+110000.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

void AppendControl(std::string& out, unsigned char c) {
    switch (c) {
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

} // namespace

void SaveJsonText::AppendString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            AppendControl(out, c);
            ++i;
        } else if (c < 0x80) {
            // Copy the whole run of plain characters at once: texts are mostly ASCII.
            std::size_t end = i + 1;
            while (end < text.size()) {
                const auto next = static_cast<unsigned char>(text[end]);
                if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\') {
                    break;
                }
                ++end;
            }
            out.append(text.substr(i, end - i));
            i = end;
        } else if (const std::size_t length = ValidUtf8Length(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Bytes are replaced one at a time, so the cut-off sequence E2 82 becomes two
            // replacement characters.
            out += kReplacementCharacter;
            ++i;
        }
    }
    out += '"';
}

void SaveJsonText::AppendInt(std::string& out, long long value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void SaveJsonText::AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view digits(buffer, result.ptr);
    out += digits;
    // 1 becomes 1.0, while 1e+20 stays as it is. Without the suffix, -0 would be parsed as an
    // integer and lose its sign.
    if (digits.find_first_of(".e") == std::string_view::npos) {
        out += ".0";
    }
}

bool SaveJsonText::ParseFloat(std::string_view text, float& value) {
    float parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The pointer check rejects trailing characters, as in 1.5x, and isfinite rejects the inf and
    // nan spellings that from_chars accepts.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

bool SaveJsonText::ParseNonFiniteFloat(std::string_view text, float& value) {
    if (text == "NaN") {
        value = std::numeric_limits<float>::quiet_NaN();
    } else if (text == "Infinity") {
        value = std::numeric_limits<float>::infinity();
    } else if (text == "-Infinity") {
        value = -std::numeric_limits<float>::infinity();
    } else {
        return false;
    }
    return true;
}

} // namespace Quorvanel::Common
