#pragma once

#include "framework/geometry/ParametricCurve.h"

namespace Quorvanel::Common {

// A curve winding nMinorRevolution times around a torus tube while going nMajorRevolution times
// around the Y axis. It has no curvature (Engine::NotImplementedException).
class TorusCurve : public ParametricCurve {
public:
    TorusCurve() = default;
    TorusCurve(float majorRadius, float minorRadius, float nMajorRevolution, float nMinorRevolution)
        : majorRadius(majorRadius),
          minorRadius(minorRadius),
          nMajorRevolution(nMajorRevolution),
          nMinorRevolution(nMinorRevolution) {}

    std::shared_ptr<ParametricCurve> Clone() const override;

    float majorRadius = 3.0F;
    float minorRadius = 1.0F;
    float nMajorRevolution = 1.0F;
    float nMinorRevolution = 10.0F;

protected:
    glm::vec3 GetPointInternal(float u) const override;
    glm::vec3 GetTangentInternal(float u) const override;
    glm::vec3 GetCurvatureInternal(float u) const override;
};

} // namespace Quorvanel::Common
