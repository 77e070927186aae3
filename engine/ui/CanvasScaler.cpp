/*
 * Works out the single factor by which a canvas is scaled for the current screen.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Mixing logarithms makes opposite ratios cancel: 2 and 0.5 give 1 and -1, so match 0.5 yields
    // 1.
    const float w = std::log2(static_cast<float>(Screen::Width()) / std::max(1.0f, referenceResolution.x));
    const float h = std::log2(static_cast<float>(Screen::Height()) / std::max(1.0f, referenceResolution.y));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(2.0f, w + (h - w) * match);
}

} // namespace Engine
