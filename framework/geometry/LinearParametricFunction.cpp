/*
 * Blends between two vectors by the first parameter and ignores further ones.
 */
#include "framework/geometry/LinearParametricFunction.h"

#include <algorithm>

namespace Quorvanel::Common {

glm::vec3 LinearParametricFunction::GetValue(const std::vector<float>& ts) const {
    // An empty list throws in Parameter; from 0 to 10, the parameter 0.25 gives 2.5 and 3 gives
    // 10.
    return start + (end - start) * std::clamp(Parameter(ts, 0), 0.0F, 1.0F);
}

std::shared_ptr<IParametricFunction> LinearParametricFunction::Clone() const {
    return std::make_shared<LinearParametricFunction>(start, end);
}

} // namespace Quorvanel::Common
