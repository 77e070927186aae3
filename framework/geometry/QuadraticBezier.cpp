/*
 * Evaluates a cubic Bezier segment and its first and second derivatives in closed form, with the
 * parameter held in 0 to 1. Handles that coincide with their end points get a substitute tangent.
 */
#include "framework/geometry/QuadraticBezier.h"

#include <algorithm>

namespace Quorvanel::Common {

namespace {

// Compares squared distance, so the tolerance is a distance of 1e-5.
bool Coincide(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10F;
}

} // namespace

std::shared_ptr<ParametricCurve> QuadraticBezier::Clone() const {
    return WithBaseOf(
        std::make_shared<QuadraticBezier>(startPosition, startTangent, endPosition, endTangent));
}

glm::vec3 QuadraticBezier::GetPointInternal(float u) const {
    const float c = std::clamp(u, 0.0F, 1.0F);
    const float r = 1.0F - c;
    return r * r * r * startPosition + 3.0F * r * r * c * startTangent + 3.0F * r * c * c * endTangent +
           c * c * c * endPosition;
}

glm::vec3 QuadraticBezier::GetTangentInternal(float u) const {
    const float c = std::clamp(u, 0.0F, 1.0F);
    // The derivative here is three times the handle offset, so it vanishes and gives no direction.
    // A short chord along the curve stands in.
    if (c == 0.0F && Coincide(startTangent, startPosition)) {
        return GetPoint(0.1F) - GetPoint(0.0F);
    }
    if (c == 1.0F && Coincide(endTangent, endPosition)) {
        // The derivative vanishes here too; the direction from the other handle is the one the
        // curve arrives along.
        return 2.0F * (endPosition - startTangent);
    }
    const float r = 1.0F - c;
    return 3.0F * r * r * (startTangent - startPosition) + 6.0F * r * c * (endTangent - startTangent) +
           3.0F * c * c * (endPosition - endTangent);
}

// The second derivative, which blends linearly between its two end values. Evenly spaced points on
// a line give zero.
glm::vec3 QuadraticBezier::GetCurvatureInternal(float u) const {
    const float c = std::clamp(u, 0.0F, 1.0F);
    return 6.0F * (1.0F - c) * (endTangent - 2.0F * startTangent + startPosition) +
           6.0F * c * (endPosition - 2.0F * endTangent + startTangent);
}

} // namespace Quorvanel::Common
