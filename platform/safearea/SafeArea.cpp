/*
 * Works out which part of a window is free of unsafe borders. Insets come from the value set by
 * code, else from the environment variable, else they are zero, and Rect subtracts them from the
 * window size.
 */
#include "platform/safearea/SafeArea.h"

#include "engine/core/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace Platform {

namespace {

std::optional<SafeAreaInsets>& Override() {
    static std::optional<SafeAreaInsets> insets;
    return insets;
}

} // namespace

std::optional<SafeAreaInsets> SafeArea::ParseInsets(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    std::istringstream input(text);
    float values[4] = {};
    for (int i = 0; i < 4; ++i) {
        std::string part;
        // Too few values end here: "10,20,30" has nothing left for the fourth read.
        if (!std::getline(input, part, ',')) {
            return std::nullopt;
        }
        char* end = nullptr;
        values[i] = std::strtof(part.c_str(), &end);
        // The whole part must be a number: "12px" stops at 'p', and an empty part converts
        // nothing. Infinity and NaN are refused as well.
        if (end == part.c_str() || *end != '\0' || !std::isfinite(values[i]) || values[i] < 0.0F) {
            return std::nullopt;
        }
    }
    std::string rest;
    // Text left after the fourth value, as in "1,2,3,4,5", rejects the whole input.
    if (std::getline(input, rest)) {
        return std::nullopt;
    }
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

SafeAreaInsets SafeArea::Insets() {
    if (Override()) {
        return *Override();
    }
    const char* fromEnvironment = std::getenv("ZOLTO_SAFE_AREA_INSETS");
    if (fromEnvironment == nullptr || *fromEnvironment == '\0') {
        return {};
    }
    if (const auto parsed = ParseInsets(fromEnvironment)) {
        return *parsed;
    }
    Engine::Console::LogWarning(std::string("SafeArea: ZOLTO_SAFE_AREA_INSETS \"") + fromEnvironment +
                                "\" is not \"left,top,right,bottom\" in pixels; the whole window is safe");
    return {};
}

void SafeArea::SetInsets(const SafeAreaInsets& insets) { Override() = insets; }

void SafeArea::ClearInsets() { Override().reset(); }

// The origin is at the bottom, so the top inset only shortens the height. For 1000 x 500 with left
// 50, top 20, right 30 and bottom 10, the result is x 50, y 10, width 920, height 470.
SafeRect SafeArea::Rect(int screenWidth, int screenHeight) {
    const SafeAreaInsets insets = Insets();
    const auto width = static_cast<float>(std::max(screenWidth, 0));
    const auto height = static_cast<float>(std::max(screenHeight, 0));
    const float left = std::min(insets.left, width);
    const float bottom = std::min(insets.bottom, height);
    return {left, bottom, std::max(0.0F, width - left - insets.right),
            std::max(0.0F, height - bottom - insets.top)};
}

} // namespace Platform
