/*
 * Samples a single Bezier curve over the control points by repeated interpolation and stores the
 * samples in points.
 */
#include "framework/geometry/BezierSpline.h"

#include "engine/core/Exceptions.h"

#include <algorithm>

namespace Quorvanel::Common {

BezierSpline::BezierSpline(std::vector<glm::vec3> controls, int slices, bool closed)
    : PointSpline(std::move(controls), slices, closed) {
    // Called here because a virtual call made in the base constructor would not reach this
    // override.
    GenerateSpline();
}

std::shared_ptr<ParametricCurve> BezierSpline::Clone() const {
    return WithBaseOf(std::make_shared<BezierSpline>(points));
}

void BezierSpline::GenerateSpline() {
    const int count = std::max(nSlice * static_cast<int>(controlPoints.size()), 0);
    points.assign(static_cast<size_t>(count), glm::vec3(0.0F));
    std::vector<glm::vec3> work;
    for (int i = 0; i < count; ++i) {
        // A single sample would divide by zero, so it takes t = 0. Without control points count is
        // 0 and the loop never runs.
        const float t =
            count == 1 ? 0.0F : std::clamp(static_cast<float>(i) / static_cast<float>(count - 1), 0.0F, 1.0F);
        work = controlPoints;
        // Each pass leaves one point fewer: three controls become two, then one, in work[0].
        // Updating in place works because work[k + 1] is still unchanged when work[k] is computed.
        for (size_t left = work.size(); left > 1; --left) {
            for (size_t k = 0; k + 1 < left; ++k) {
                work[k] = (1.0F - t) * work[k] + t * work[k + 1];
            }
        }
        points[static_cast<size_t>(i)] = work.front();
    }
}

glm::vec3 BezierSpline::GetCurvatureInternal(float /*u*/) const {
    throw Engine::NotImplementedException("BezierSpline has no curvature");
}

} // namespace Quorvanel::Common
