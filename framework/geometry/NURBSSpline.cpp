/*
 * Samples a curve at construction: the constructor pads the control points, then GenerateSpline
 * averages them with recursive Basis weights, whose intervals come from Knot.
 */
#include "framework/geometry/NURBSSpline.h"

#include <algorithm>

namespace Quorvanel::Common {

NURBSSpline::NURBSSpline(std::vector<glm::vec3> controls, int slices, bool closed, int splineOrder)
    : PointSpline(controls, slices, closed), order(splineOrder), givenControlPoints_(std::move(controls)) {
    if (!controlPoints.empty() && order > 0) {
        std::vector<glm::vec3> extended(static_cast<size_t>(order), controlPoints.front());
        extended.insert(extended.end(), controlPoints.begin(), controlPoints.end());
        extended.insert(extended.end(), static_cast<size_t>(order), controlPoints.back());
        controlPoints = std::move(extended);
    }
    // Must follow the padding, since Knot and the sample count both read the padded size.
    GenerateSpline();
}

std::shared_ptr<ParametricCurve> NURBSSpline::Clone() const {
    // Passes the unpadded points, because the constructor would pad the others a second time.
    return WithBaseOf(std::make_shared<NURBSSpline>(givenControlPoints_, nSlice, isClosed, order));
}

// With 4 given points and order 2, m is 8 and knots 2 to 6 come out as 0, 0.25, 0.5, 0.75 and 1.
float NURBSSpline::Knot(int j) const {
    const int m = static_cast<int>(controlPoints.size());
    if (j < order) {
        return 0.0F;
    }
    if (j >= m - order) {
        return 1.0F;
    }
    return static_cast<float>(std::max(j - order, 0)) / static_cast<float>(m - 2 * order);
}

float NURBSSpline::Basis(int j, int k, float t) const {
    if (k == 0) {
        // The half-open span lets one j at most match t, even where knots repeat.
        return Knot(j) <= t && t < Knot(j + 1) ? 1.0F : 0.0F;
    }
    const float leftSpan = Knot(j + k) - Knot(j);
    const float rightSpan = Knot(j + k + 1) - Knot(j + 1);
    // Repeated knots make a span zero; its term then counts as 0 instead of dividing by zero.
    const float a = leftSpan == 0.0F ? 0.0F : (t - Knot(j)) / leftSpan;
    const float b = rightSpan == 0.0F ? 0.0F : (Knot(j + k + 1) - t) / rightSpan;
    return a * Basis(j, k - 1, t) + b * Basis(j + 1, k - 1, t);
}

void NURBSSpline::GenerateSpline() {
    const int m = static_cast<int>(controlPoints.size());
    const int count = std::max(nSlice * m, 0);
    points.assign(static_cast<size_t>(count), glm::vec3(0.0F));
    for (int i = 0; i < count; ++i) {
        // Dividing by count keeps t below 1, where every Basis weight would be 0.
        const float t = static_cast<float>(i) / static_cast<float>(count);
        glm::vec3 weighted(0.0F);
        float total = 0.0F;
        for (int j = 0; j < m; ++j) {
            const float weight = Basis(j, order, t);
            weighted += weight * controlPoints[static_cast<size_t>(j)];
            total += weight;
        }
        points[static_cast<size_t>(i)] = total == 0.0F ? weighted : weighted / total;
    }
}

} // namespace Quorvanel::Common
