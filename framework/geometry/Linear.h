/*
 * Holds the two endpoints of a straight curve as public fields, which the evaluators read afresh
 * on each call.
 */
#pragma once

#include "framework/geometry/ParametricCurve.h"

namespace Quorvanel::Common {

// The straight segment from start to end; no curvature.
class Linear : public ParametricCurve {
public:
    // Both endpoints start at the origin, so a default segment has zero length until they are set.
    Linear() = default;
    Linear(const glm::vec3& start, const glm::vec3& end) : start(start), end(end) {}

    std::shared_ptr<ParametricCurve> Clone() const override;

    glm::vec3 start{0.0F};
    glm::vec3 end{0.0F};

protected:
    glm::vec3 GetPointInternal(float u) const override;
    glm::vec3 GetTangentInternal(float u) const override;
    glm::vec3 GetCurvatureInternal(float u) const override;
};

} // namespace Quorvanel::Common
