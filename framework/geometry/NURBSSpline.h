#pragma once

#include "framework/geometry/PointSpline.h"

namespace Quorvanel::Common {

// A clamped B-spline of the given order over the control points, sampled nSlice times per
// (extended) control point.
class NURBSSpline : public PointSpline {
public:
    NURBSSpline(std::vector<glm::vec3> controlPoints, int nSlice, bool isClosed, int order);

    std::shared_ptr<ParametricCurve> Clone() const override;

    int order;

protected:
    void GenerateSpline() override;

private:
    float Knot(int j) const;
    float Basis(int j, int k, float t) const;

    std::vector<glm::vec3> givenControlPoints_;
};

} // namespace Quorvanel::Common
