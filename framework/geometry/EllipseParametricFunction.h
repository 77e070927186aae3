#pragma once

#include "framework/geometry/IParametricFunction.h"

namespace Quorvanel::Common {

// (width cos a, height sin a, 0) with a = 2 pi u + startAngle (degrees): runs from +X towards +Y.
class EllipseParametricFunction : public IParametricFunction {
public:
    EllipseParametricFunction() = default;
    EllipseParametricFunction(float startAngle, float width, float height)
        : startAngle(startAngle), width(width), height(height) {}

    glm::vec3 GetValue(const std::vector<float>& ts) const override;
    std::shared_ptr<IParametricFunction> Clone() const override;

    float startAngle = 0.0F;
    float width = 1.0F;
    float height = 1.0F;
};

} // namespace Quorvanel::Common
