/*
 * Ignores the parameters and returns the stored vector; Clone makes a separate object with the
 * current value.
 */
#include "framework/geometry/ConstantParametricFunction.h"

namespace Quorvanel::Common {

glm::vec3 ConstantParametricFunction::GetValue(const std::vector<float>& /*ts*/) const { return constant; }

std::shared_ptr<IParametricFunction> ConstantParametricFunction::Clone() const {
    return std::make_shared<ConstantParametricFunction>(constant);
}

} // namespace Quorvanel::Common
