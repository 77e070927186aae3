#pragma once

#include "framework/geometry/PointSpline.h"

namespace Quorvanel::Common {

// A Catmull-Rom spline through the control points (alpha 0.5 centripetal, 1 chordal), nSlice
// samples per segment; the control points themselves are not samples. It needs at least three
// control points (Engine::ArgumentOutOfRangeException).
class CatmullRom : public PointSpline {
public:
    CatmullRom() = default;
    explicit CatmullRom(std::vector<glm::vec3> samples) : PointSpline(std::move(samples)) {}
    CatmullRom(std::vector<glm::vec3> controlPoints, int nSlice, bool isClosed, float alpha);

    std::shared_ptr<ParametricCurve> Clone() const override;

    // The knot step from p0 to p1.
    float GetT(float t, const glm::vec3& p0, const glm::vec3& p1) const;

    float alpha = 1.0F;

protected:
    void GenerateSpline() override;

private:
    void AddSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3);
};

} // namespace Quorvanel::Common
