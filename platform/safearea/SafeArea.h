#pragma once

#include <optional>

namespace Platform {

// Insets of the screen's unsafe borders (notches, rounded corners, system bars), in pixels.
struct SafeAreaInsets {
    float left = 0.0F;
    float top = 0.0F;
    float right = 0.0F;
    float bottom = 0.0F;

    bool operator==(const SafeAreaInsets&) const = default;
};

// A rectangle in screen pixels, origin at the bottom left.
struct SafeRect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    bool operator==(const SafeRect&) const = default;
};

// The phone's safe area, on a desktop: the whole window unless insets are set, by code or by the
// environment variable ZOLTO_SAFE_AREA_INSETS ("left,top,right,bottom" in pixels).
class SafeArea {
public:
    static SafeAreaInsets Insets();
    static void SetInsets(const SafeAreaInsets& insets);
    // Back to the environment's insets (or none).
    static void ClearInsets();
    // The safe part of a screen of that size; never negative.
    static SafeRect Rect(int screenWidth, int screenHeight);

    // "l,t,r,b" with four non-negative numbers; nullopt for anything else.
    static std::optional<SafeAreaInsets> ParseInsets(const char* text);
};

} // namespace Platform
