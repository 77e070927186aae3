#pragma once

#include "framework/geometry/IParametricFunction.h"

namespace Quorvanel::Common {

// The straight interpolation from start to end at the first parameter, clamped to 0..1.
class LinearParametricFunction : public IParametricFunction {
public:
    LinearParametricFunction() = default;
    LinearParametricFunction(const glm::vec3& start, const glm::vec3& end) : start(start), end(end) {}

    glm::vec3 GetValue(const std::vector<float>& ts) const override;
    std::shared_ptr<IParametricFunction> Clone() const override;

    glm::vec3 start{0.0F};
    glm::vec3 end{1.0F};
};

} // namespace Quorvanel::Common
