/*
 * Evaluates a curve wound on a torus from two angles that grow linearly with u: a around the tube
 * and b around the Y axis. GetTangentInternal is the exact derivative of GetPointInternal, so a
 * change to one needs the same change in the other.
 */
#include "framework/geometry/TorusCurve.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/GeometryMath.h"

#include <cmath>

namespace Quorvanel::Common {

std::shared_ptr<ParametricCurve> TorusCurve::Clone() const {
    return WithBaseOf(
        std::make_shared<TorusCurve>(majorRadius, minorRadius, nMajorRevolution, nMinorRevolution));
}

glm::vec3 TorusCurve::GetPointInternal(float u) const {
    const float a = GeometryMath::TWO_PI * nMinorRevolution * u;
    const float b = GeometryMath::TWO_PI * nMajorRevolution * u;
    const float r = majorRadius + minorRadius * std::cos(a);
    return {r * std::cos(b), minorRadius * std::sin(a), r * std::sin(b)};
}

// Both r and b depend on u, hence the two product-rule terms in x and z. With the default values
// at u = 0, dr is 0 and the result is (0, 20 pi, 8 pi).
glm::vec3 TorusCurve::GetTangentInternal(float u) const {
    const float da = GeometryMath::TWO_PI * nMinorRevolution;
    const float db = GeometryMath::TWO_PI * nMajorRevolution;
    const float a = da * u;
    const float b = db * u;
    const float r = majorRadius + minorRadius * std::cos(a);
    const float dr = -minorRadius * std::sin(a) * da;
    return {dr * std::cos(b) - r * std::sin(b) * db, minorRadius * std::cos(a) * da,
            dr * std::sin(b) + r * std::cos(b) * db};
}

glm::vec3 TorusCurve::GetCurvatureInternal(float /*u*/) const {
    throw Engine::NotImplementedException("TorusCurve has no curvature");
}

} // namespace Quorvanel::Common
