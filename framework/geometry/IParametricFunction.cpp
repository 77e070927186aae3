/*
 * Gives parametric functions one bounds-checked way to read a parameter, so a short list ends in
 * an exception rather than an out-of-range read.
 */
#include "framework/geometry/IParametricFunction.h"

#include "engine/core/Exceptions.h"

namespace Quorvanel::Common {

float IParametricFunction::Parameter(const std::vector<float>& ts, std::size_t index) {
    if (index >= ts.size()) {
        // The index counts from zero, hence the + 1: index 1 with one value reports 2 needed, 1
        // given.
        throw Engine::ArgumentOutOfRangeException("The parametric function needs " +
                                                  std::to_string(index + 1) + " parameters, " +
                                                  std::to_string(ts.size()) + " given");
    }
    return ts[index];
}

} // namespace Quorvanel::Common
