#pragma once

#include "framework/geometry/PointSpline.h"

namespace Quorvanel::Common {

// One Bezier curve over all control points, sampled nSlice times per control point. It has no
// curvature (Engine::NotImplementedException).
class BezierSpline : public PointSpline {
public:
    BezierSpline() = default;
    explicit BezierSpline(std::vector<glm::vec3> samples) : PointSpline(std::move(samples)) {}
    BezierSpline(std::vector<glm::vec3> controlPoints, int nSlice, bool isClosed);

    std::shared_ptr<ParametricCurve> Clone() const override;

protected:
    void GenerateSpline() override;
    glm::vec3 GetCurvatureInternal(float u) const override;
};

} // namespace Quorvanel::Common
