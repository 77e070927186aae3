#pragma once

#include "framework/geometry/QuadraticBezier.h"

namespace Quorvanel::Common {

// The Bezier segment at (about) constant speed: the mapped parameter is remapped through a table
// of NDivision arc lengths, built on first use and never rebuilt.
class UniformQuadraticBezier : public QuadraticBezier {
public:
    UniformQuadraticBezier() = default;
    UniformQuadraticBezier(int nDivision, const glm::vec3& startPosition, const glm::vec3& startTangent,
                           const glm::vec3& endPosition, const glm::vec3& endTangent);

    std::shared_ptr<ParametricCurve> Clone() const override;
    float GetClampedT(float t) const override;

    int NDivision() const { return _NDivision; }
    // Values below 4 become 3.
    void SetNDivision(int value);

private:
    void BuildLengthTable() const;

    int _NDivision = 50;
    mutable std::vector<float> lengthLookupTable;
};

} // namespace Quorvanel::Common
