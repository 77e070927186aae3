/*
 * A parametric function reduced to one stored vector, +Y unless set; the field is public, so
 * changing it alters what later GetValue and Clone calls give.
 */
#pragma once

#include "framework/geometry/IParametricFunction.h"

namespace Quorvanel::Common {

// The same vector for any parameters.
class ConstantParametricFunction : public IParametricFunction {
public:
    ConstantParametricFunction() = default;
    explicit ConstantParametricFunction(const glm::vec3& constant) : constant(constant) {}

    glm::vec3 GetValue(const std::vector<float>& ts) const override;
    std::shared_ptr<IParametricFunction> Clone() const override;

    glm::vec3 constant{0.0F, 1.0F, 0.0F};
};

} // namespace Quorvanel::Common
