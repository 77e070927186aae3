/*
 * Reads a curve by linear interpolation between stored samples, and takes tangent and curvature
 * from finite differences of those readings.
 */
#include "framework/geometry/PointSpline.h"

#include "engine/core/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

glm::vec3 PointSpline::GetPointInternal(float u) const {
    if (points.empty()) {
        throw Engine::InvalidOperationException(
            "The spline has no samples. Action: generate it from control points");
    }
    const auto n = static_cast<long long>(points.size());
    // A closed spline has one more segment. With 5 samples, u = 0.5 gives s = 2 when open and 2.5
    // when closed; closed at u = 1 gives 5, which wraps to sample 0.
    const float s = static_cast<float>(n - 1 + (isClosed ? 1 : 0)) * u;
    const auto index = static_cast<long long>(std::floor(s));
    const float rest = s - static_cast<float>(index);
    // The remainder of a negative number is negative in C++, hence the added n.
    const auto wrap = [n](long long i) { return static_cast<size_t>(((i % n) + n) % n); };
    const glm::vec3& from = points[wrap(index)];
    if (rest == 0.0F) {
        return from;
    }
    return from + (points[wrap(index + 1)] - from) * std::clamp(rest, 0.0F, 1.0F);
}

glm::vec3 PointSpline::GetTangentInternal(float u) const { return PointDifference(u); }

glm::vec3 PointSpline::GetCurvatureInternal(float u) const { return TangentDifference(u); }

} // namespace Quorvanel::Common
