/*
 * Computes points on a flat, closed almond outline whose width and bulge follow three curves along
 * the sweep, and replaces those curves only with non-null ones.
 */
#include "framework/geometry/AlmondParametricFunction.h"

#include "engine/core/Exceptions.h"
#include "framework/geometry/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

AlmondParametricFunction::AlmondParametricFunction(float startAngle, Engine::AnimationCurve width,
                                                   Engine::AnimationCurve xCoeff,
                                                   Engine::AnimationCurve yCoeff)
    : startAngle(startAngle),
      _width(std::move(width)),
      _xCoeff(std::move(xCoeff)),
      _yCoeff(std::move(yCoeff)) {}

glm::vec3 AlmondParametricFunction::GetValue(const std::vector<float>& ts) const {
    const float u = Parameter(ts, 0);
    const float v = Parameter(ts, 1);
    // The angle falls as u rises, and both ends meet, which closes the outline. With startAngle
    // 90, u = 0 gives 450 degrees, u = 0.25 gives 360 and u = 1 gives 90.
    const float theta = startAngle * GeometryMath::DEG_TO_RAD + (1.0F - u) * GeometryMath::TWO_PI;
    const float xc = _xCoeff.Evaluate(v);
    const float yc = _yCoeff.Evaluate(v);
    const float w = _width.Evaluate(v);
    // Dividing by the larger bulge plus one keeps y within -1 to 1 for non-negative coefficients.
    // With 0.07 and 0.25, m is 1.25, and y runs from -1 at 90 degrees to 0.75 / 1.25 = 0.6 at 270.
    const float m = std::max(xc, yc) + 1.0F;
    const float x = std::cos(theta) * (1.0F + xc * std::sin(theta)) * w / m;
    const float y = std::sin(theta + GeometryMath::PI) * (1.0F + yc * std::sin(theta)) / m;
    return {x, y, 0.0F};
}

std::shared_ptr<IParametricFunction> AlmondParametricFunction::Clone() const {
    return std::make_shared<AlmondParametricFunction>(startAngle, _width, _xCoeff, _yCoeff);
}

// Throws before the setter assigns, so a null argument leaves the old curve in place.
const Engine::AnimationCurve& AlmondParametricFunction::Checked(const Engine::AnimationCurve* curve) {
    if (curve == nullptr) {
        throw Engine::ArgumentException("Cannot assign a null animation curve");
    }
    return *curve;
}

void AlmondParametricFunction::SetWidth(const Engine::AnimationCurve* curve) { _width = Checked(curve); }
void AlmondParametricFunction::SetXCoeff(const Engine::AnimationCurve* curve) { _xCoeff = Checked(curve); }
void AlmondParametricFunction::SetYCoeff(const Engine::AnimationCurve* curve) { _yCoeff = Checked(curve); }

} // namespace Quorvanel::Common
