#pragma once

#include "framework/geometry/ParametricCurve.h"

namespace Quorvanel::Common {

// A cubic Bezier segment over startPosition, startTangent, endTangent and endPosition, the two
// tangents being absolute handle positions.
class QuadraticBezier : public ParametricCurve {
public:
    QuadraticBezier() = default;
    QuadraticBezier(const glm::vec3& startPosition, const glm::vec3& startTangent,
                    const glm::vec3& endPosition, const glm::vec3& endTangent)
        : startPosition(startPosition),
          endPosition(endPosition),
          startTangent(startTangent),
          endTangent(endTangent) {}

    std::shared_ptr<ParametricCurve> Clone() const override;

    glm::vec3 startPosition{0.0F};
    glm::vec3 endPosition{0.0F};
    glm::vec3 startTangent{0.0F};
    glm::vec3 endTangent{0.0F};

protected:
    glm::vec3 GetPointInternal(float u) const override;
    glm::vec3 GetTangentInternal(float u) const override;
    glm::vec3 GetCurvatureInternal(float u) const override;
};

} // namespace Quorvanel::Common
