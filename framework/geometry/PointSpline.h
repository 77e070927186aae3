#pragma once

#include "framework/geometry/ParametricCurve.h"

namespace Quorvanel::Common {

// A curve read from generated samples: the parameter runs over the samples at equal spacing, and
// a closed spline runs back from its last sample to its first. Reading a spline without samples
// throws Engine::InvalidOperationException.
class PointSpline : public ParametricCurve {
public:
    std::vector<glm::vec3> points;
    int nSlice = 3;
    bool isClosed = false;
    std::vector<glm::vec3> controlPoints;

protected:
    PointSpline() = default;
    explicit PointSpline(std::vector<glm::vec3> samples) : points(std::move(samples)) {}
    PointSpline(std::vector<glm::vec3> controls, int slices, bool closed)
        : nSlice(slices), isClosed(closed), controlPoints(std::move(controls)) {}

    // Fills points from the control points.
    virtual void GenerateSpline() = 0;

    glm::vec3 GetPointInternal(float u) const override;
    glm::vec3 GetTangentInternal(float u) const override;
    glm::vec3 GetCurvatureInternal(float u) const override;
};

} // namespace Quorvanel::Common
