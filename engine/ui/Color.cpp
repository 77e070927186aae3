/*
 * Converts colours between float channels, bytes, packed integers and text. Parse takes hex digits
 * or a name and builds hex colours through FromBytes, while ToHtml and ToRgba32 go the other way
 * through ToByte. Channels are clamped only on the way to bytes, so float colours may leave 0..1
 * until then.
 */
#include "engine/ui/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Clamping comes first so that the cast cannot wrap; rounding sends 0.5, which is 127.5, to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    if (text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // Checking every digit up front keeps the -1 of HexDigit out of the arithmetic below. A
        // lone "#" passes this loop and fails in the switch on its length.
        for (char c : hex)
            if (HexDigit(c) < 0)
                return std::nullopt;
        auto pair = [&](size_t i) {
            return static_cast<std::uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
        };
        // Times 17 repeats the digit, as the short form means: 8 becomes 136, the same as "88".
        auto single = [&](size_t i) { return static_cast<std::uint8_t>(HexDigit(hex[i]) * 17); };
        switch (hex.size()) {
            case 3:
                return FromBytes(single(0), single(1), single(2));
            case 4:
                return FromBytes(single(0), single(1), single(2), single(3));
            case 6:
                return FromBytes(pair(0), pair(2), pair(4));
            case 8:
                return FromBytes(pair(0), pair(2), pair(4), pair(6));
            default:
                return std::nullopt;
        }
    }
    std::string name(text);
    // The unsigned char parameter matters, since tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // These names differ in places from the constants: "green" has half the brightness of Green(),
    // and "yellow" is not the tone of Yellow().
    static const std::array<std::pair<const char*, Color>, 12> named{{
        {"black", Black()},
        {"white", White()},
        {"red", Red()},
        {"green", {0, 0.5f, 0, 1}},
        {"blue", Blue()},
        {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", Gray()},
        {"gray", Gray()},
        {"orange", {1, 0.647f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
    }};
    for (const auto& [n, c] : named)
        if (name == n)
            return c;
    return std::nullopt;
}

std::string Color::ToHtml(bool withAlpha) const {
    return withAlpha ? fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a))
                     : fmt::format("#{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

// Red lands in the highest byte and alpha in the lowest, so opaque red is 0xFF0000FF.
std::uint32_t Color::ToRgba32() const {
    return (static_cast<std::uint32_t>(ToByte(r)) << 24) | (static_cast<std::uint32_t>(ToByte(g)) << 16) |
           (static_cast<std::uint32_t>(ToByte(b)) << 8) | ToByte(a);
}

Color LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

} // namespace Engine
