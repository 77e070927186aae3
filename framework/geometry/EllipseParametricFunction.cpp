/*
 * Evaluates points on an axis-aligned ellipse in the XY plane; a first parameter of 0.25 with
 * start angle 0 lands at (0, height, 0), up to rounding.
 */
#include "framework/geometry/EllipseParametricFunction.h"

#include "framework/geometry/GeometryMath.h"

#include <cmath>

namespace Quorvanel::Common {

glm::vec3 EllipseParametricFunction::GetValue(const std::vector<float>& ts) const {
    const float a = Parameter(ts, 0) * GeometryMath::TWO_PI + startAngle * GeometryMath::DEG_TO_RAD;
    return {width * std::cos(a), height * std::sin(a), 0.0F};
}

std::shared_ptr<IParametricFunction> EllipseParametricFunction::Clone() const {
    return std::make_shared<EllipseParametricFunction>(startAngle, width, height);
}

} // namespace Quorvanel::Common
