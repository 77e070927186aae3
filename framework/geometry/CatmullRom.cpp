/*
 * Turns control points into a sampled curve by Catmull-Rom interpolation with uneven knots.
 * GenerateSpline slides a window of four control points along the list, and AddSegment appends to
 * points the samples between the middle two. Clone skips that work and hands the finished samples
 * to the one-argument constructor.
 */
#include "framework/geometry/CatmullRom.h"

#include "engine/core/Exceptions.h"

#include <cmath>

namespace Quorvanel::Common {

CatmullRom::CatmullRom(std::vector<glm::vec3> controls, int slices, bool closed, float splineAlpha)
    : PointSpline(std::move(controls), slices, closed), alpha(splineAlpha) {
    GenerateSpline();
}

std::shared_ptr<ParametricCurve> CatmullRom::Clone() const {
    return WithBaseOf(std::make_shared<CatmullRom>(points));
}

float CatmullRom::GetT(float t, const glm::vec3& p0, const glm::vec3& p1) const {
    const glm::vec3 d = p1 - p0;
    // The squared length to the power alpha / 2 is the length to the power alpha: points 4 apart
    // move the knot by 2 at alpha 0.5.
    return t + std::pow(glm::dot(d, d), alpha * 0.5F);
}

void CatmullRom::GenerateSpline() {
    const size_t n = controlPoints.size();
    if (n < 3) {
        throw Engine::ArgumentOutOfRangeException("CatmullRom needs at least 3 control points, " +
                                                  std::to_string(n) + " given");
    }
    const auto& cp = controlPoints;
    points.clear();
    if (isClosed) {
        AddSegment(cp[n - 1], cp[0], cp[1], cp[2]);
    }
    for (size_t i = 1; i + 2 < n; ++i) {
        AddSegment(cp[i - 1], cp[i], cp[i + 1], cp[i + 2]);
    }
    AddSegment(cp[n - 3], cp[n - 2], cp[n - 1], cp[0]);
    if (isClosed) {
        AddSegment(cp[n - 2], cp[n - 1], cp[0], cp[1]);
    }
}

void CatmullRom::AddSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                            const glm::vec3& p3) {
    const float t0 = 0.0F;
    const float t1 = GetT(t0, p0, p1);
    const float t2 = GetT(t1, p1, p2);
    const float t3 = GetT(t2, p2, p3);
    const float step = (t2 - t1) / static_cast<float>(nSlice);
    // Coinciding p1 and p2 span no knot range, and a negative nSlice would step away from t2
    // without end; the negated test also catches NaN.
    if (!(step > 0.0F)) {
        return;
    }
    // Starts one step in and stops before t2, which keeps p1 and p2 out: knots 1 and 2 with nSlice
    // 4 give 1.25, 1.5 and 1.75.
    for (float t = t1 + step; t < t2; t += step) {
        const glm::vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
        const glm::vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
        const glm::vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
        const glm::vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
        const glm::vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
        points.push_back(((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1));
    }
}

} // namespace Quorvanel::Common
