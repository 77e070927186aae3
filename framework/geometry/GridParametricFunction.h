#pragma once

#include "framework/geometry/IParametricFunction.h"

namespace Quorvanel::Common {

// A flat grid: (width u, 0, height v); needs two parameters.
class GridParametricFunction : public IParametricFunction {
public:
    GridParametricFunction() = default;
    GridParametricFunction(float width, float height) : width(width), height(height) {}

    glm::vec3 GetValue(const std::vector<float>& ts) const override;
    std::shared_ptr<IParametricFunction> Clone() const override;

    float width = 5.0F;
    float height = 5.0F;
};

} // namespace Quorvanel::Common
