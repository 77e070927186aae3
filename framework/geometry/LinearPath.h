#pragma once

#include "framework/geometry/ParametricCurve.h"

namespace Quorvanel::Common {

// The polyline through points at equal parameter spacing (one point: that point; none: zero).
class LinearPath : public ParametricCurve {
public:
    LinearPath() = default;
    explicit LinearPath(std::vector<glm::vec3> points) : points(std::move(points)) {}

    std::shared_ptr<ParametricCurve> Clone() const override;

    std::vector<glm::vec3> points;

protected:
    glm::vec3 GetPointInternal(float u) const override;
    glm::vec3 GetTangentInternal(float u) const override;
    glm::vec3 GetCurvatureInternal(float u) const override;
};

} // namespace Quorvanel::Common
