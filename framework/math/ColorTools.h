#pragma once

#include "framework/math/MathTools.h"

#include <glm/glm.hpp>

namespace Quorvanel::Common {

// Colours are linear RGBA floats (r, g, b, a).
class ColorTools {
public:
    static glm::vec4 WithAlpha(const glm::vec4& color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
    static glm::vec4 Clear(const glm::vec4& color) { return WithAlpha(color, 0.0F); }
    static glm::vec4 Opaque(const glm::vec4& color) { return WithAlpha(color, 1.0F); }

    static glm::vec4 RemapClamped(float value, float from, float to, const glm::vec4& fromColor,
                                  const glm::vec4& toColor);
    // The channel blend is not clamped: a curve above 1 overshoots.
    static glm::vec4 RemapClampedWithCurve(float value, float from, float to, const glm::vec4& fromColor,
                                           const glm::vec4& toColor, const CurveFunction& curve);

private:
    static float Ratio(float value, float from, float to);
};

} // namespace Quorvanel::Common
