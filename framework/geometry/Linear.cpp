/*
 * Evaluates a straight segment: the point moves evenly with u while the derivatives stay constant.
 */
#include "framework/geometry/Linear.h"

#include <algorithm>

namespace Quorvanel::Common {

std::shared_ptr<ParametricCurve> Linear::Clone() const {
    return WithBaseOf(std::make_shared<Linear>(start, end));
}

glm::vec3 Linear::GetPointInternal(float u) const {
    // Clamping keeps the point on the segment: u = 1.5 gives end.
    return start + (end - start) * std::clamp(u, 0.0F, 1.0F);
}

// Not normalised: its length is the distance between the endpoints, zero when they coincide.
glm::vec3 Linear::GetTangentInternal(float /*u*/) const { return end - start; }

glm::vec3 Linear::GetCurvatureInternal(float /*u*/) const { return glm::vec3(0.0F); }

} // namespace Quorvanel::Common
