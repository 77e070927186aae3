/*
 * Forwards evaluation to a stored callable; a clone copies that callable, so anything it captures
 * by pointer stays shared.
 */
#include "framework/geometry/CustomParametricFunction.h"

namespace Quorvanel::Common {

glm::vec3 CustomParametricFunction::GetValue(const std::vector<float>& ts) const {
    return customFunction ? customFunction(ts) : glm::vec3(0.0F);
}

std::shared_ptr<IParametricFunction> CustomParametricFunction::Clone() const {
    return std::make_shared<CustomParametricFunction>(customFunction);
}

} // namespace Quorvanel::Common
