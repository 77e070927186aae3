/*
 * Blends two colours, alpha included, by where a value lies between two bounds, with Ratio turning
 * the value into a weight from 0 to 1.
 */
#include "framework/math/ColorTools.h"

#include <algorithm>

namespace Quorvanel::Common {

// Equal bounds give 0 instead of a division by zero. Reversed bounds work too: 2 between 10 and 0
// gives 0.8.
float ColorTools::Ratio(float value, float from, float to) {
    return from == to ? 0.0F : std::clamp((value - from) / (to - from), 0.0F, 1.0F);
}

glm::vec4 ColorTools::RemapClamped(float value, float from, float to, const glm::vec4& fromColor,
                                   const glm::vec4& toColor) {
    return fromColor + (toColor - fromColor) * Ratio(value, from, to);
}

glm::vec4 ColorTools::RemapClampedWithCurve(float value, float from, float to, const glm::vec4& fromColor,
                                            const glm::vec4& toColor, const CurveFunction& curve) {
    return fromColor + (toColor - fromColor) * curve(Ratio(value, from, to));
}

} // namespace Quorvanel::Common
