/*
 * Maps two parameters to a point on the plane y = 0, scaled by width along x and height along z.
 */
#include "framework/geometry/GridParametricFunction.h"

namespace Quorvanel::Common {

glm::vec3 GridParametricFunction::GetValue(const std::vector<float>& ts) const {
    return {width * Parameter(ts, 0), 0.0F, height * Parameter(ts, 1)};
}

std::shared_ptr<IParametricFunction> GridParametricFunction::Clone() const {
    return std::make_shared<GridParametricFunction>(width, height);
}

} // namespace Quorvanel::Common
