/*
 * Defines the colour value used across the UI, with named constants, channel-wise arithmetic and
 * interpolation. The operators work on all four channels, alpha included, and do not clamp, so
 * sums and differences may leave 0..1. That lets the interpolation functions be built from plain
 * addition and scaling, with intermediate differences below zero.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// An RGBA colour with float channels in 0..1 (the engine's colour type).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so a default-made colour is black and not the transparent Clear().
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name (red, white, ...).
    static std::optional<Color> Parse(std::string_view text);
    std::string ToHtml(bool withAlpha = true) const;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    std::uint32_t ToRgba32() const;

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Tints one colour by another: white leaves the other unchanged, and two alphas of 0.5 give
    // 0.25.
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    // Compares the floats exactly, so a colour that went through bytes may no longer equal its
    // source.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

Color Lerp(const Color& a, const Color& b, float t); // t clamped to 0..1
Color LerpUnclamped(const Color& a, const Color& b, float t);
// Leaves t unclamped, so a t beyond 1 overshoots the target colour.
inline Color TweenLerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, t); }

} // namespace Engine
