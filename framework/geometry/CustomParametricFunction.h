#pragma once

#include "framework/geometry/IParametricFunction.h"

namespace Quorvanel::Common {

// Wraps user code; without a callable the value is the zero vector.
class CustomParametricFunction : public IParametricFunction {
public:
    CustomParametricFunction() = default;
    explicit CustomParametricFunction(ParametricFunctionDelegate custom)
        : customFunction(std::move(custom)) {}

    glm::vec3 GetValue(const std::vector<float>& ts) const override;
    std::shared_ptr<IParametricFunction> Clone() const override;

    ParametricFunctionDelegate customFunction;
};

} // namespace Quorvanel::Common
