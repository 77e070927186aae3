/*
 * Evaluates three curves at one shared parameter to give a point; further entries in the parameter
 * list are not used.
 */
#include "framework/geometry/AnimationCurveParametricFunction.h"

namespace Quorvanel::Common {

glm::vec3 AnimationCurveParametricFunction::GetValue(const std::vector<float>& ts) const {
    const float u = Parameter(ts, 0);
    return {xCurve.Evaluate(u), yCurve.Evaluate(u), zCurve.Evaluate(u)};
}

std::shared_ptr<IParametricFunction> AnimationCurveParametricFunction::Clone() const {
    return std::make_shared<AnimationCurveParametricFunction>(xCurve, yCurve, zCurve);
}

} // namespace Quorvanel::Common
