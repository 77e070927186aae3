/*
 * Evaluates a helix, its tangent and its second derivative in closed form. All three evaluators
 * read the parametric function at u, take x radius, length and z radius from it, and turn by an
 * angle that grows evenly with u. The two derivatives hold those three values fixed and
 * differentiate only the angle and the rise.
 */
#include "framework/geometry/Helix.h"

#include "framework/geometry/ConstantParametricFunction.h"
#include "framework/geometry/GeometryMath.h"

#include <cmath>

namespace Quorvanel::Common {

Helix::Helix() : parametric(std::make_shared<ConstantParametricFunction>(glm::vec3(1.0F))) {}

// The function is cloned, so replacing fields of the caller's object later does not change this
// helix.
Helix::Helix(const IParametricFunction& function, float revolutions)
    : nRevolution(revolutions), parametric(function.Clone()) {}

Helix::Helix(float radius, float length, float revolutions)
    : nRevolution(revolutions),
      parametric(std::make_shared<ConstantParametricFunction>(glm::vec3(radius, length, radius))) {}

// The vector is ordered x radius, length, z radius, so height goes last: Helix(2, 3, 10, 1) stores
// (2, 10, 3).
Helix::Helix(float width, float height, float length, float revolutions)
    : nRevolution(revolutions),
      parametric(std::make_shared<ConstantParametricFunction>(glm::vec3(width, length, height))) {}

std::shared_ptr<ParametricCurve> Helix::Clone() const {
    // Dereferences parametric, which must therefore not be null here.
    return WithBaseOf(std::make_shared<Helix>(*parametric, nRevolution));
}

glm::vec3 Helix::GetPointInternal(float u) const {
    const glm::vec3 p = parametric->GetValue({u});
    // With 4 revolutions, u = 0.25 is one full turn: the point is back at angle zero, a quarter of
    // the length up.
    const float a = GeometryMath::TWO_PI * nRevolution * u;
    return {p.x * std::cos(a), p.y * u, p.z * std::sin(a)};
}

glm::vec3 Helix::GetTangentInternal(float u) const {
    const glm::vec3 p = parametric->GetValue({u});
    const float w = GeometryMath::TWO_PI * nRevolution;
    const float a = w * u;
    return {-w * p.x * std::sin(a), p.y, w * p.z * std::cos(a)};
}

glm::vec3 Helix::GetCurvatureInternal(float u) const {
    const glm::vec3 p = parametric->GetValue({u});
    const float w = GeometryMath::TWO_PI * nRevolution;
    const float a = w * u;
    return {-w * w * p.x * std::cos(a), 0.0F, -w * w * p.z * std::sin(a)};
}

} // namespace Quorvanel::Common
