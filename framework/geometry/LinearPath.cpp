/*
 * Samples a polyline from its point list and takes both derivatives from the inherited difference
 * helpers instead of a formula.
 */
#include "framework/geometry/LinearPath.h"

#include "framework/math/MathTools.h"

namespace Quorvanel::Common {

std::shared_ptr<ParametricCurve> LinearPath::Clone() const {
    // The constructor takes the list by value, so the clone owns separate points.
    return WithBaseOf(std::make_shared<LinearPath>(points));
}

glm::vec3 LinearPath::GetPointInternal(float u) const { return MathTools::Sample(points, u); }

glm::vec3 LinearPath::GetTangentInternal(float u) const { return PointDifference(u); }

glm::vec3 LinearPath::GetCurvatureInternal(float u) const { return TangentDifference(u); }

} // namespace Quorvanel::Common
