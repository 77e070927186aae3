#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace Quorvanel::Common {

// A user-supplied profile: parameters (usually 0 to 1) to a vector.
using ParametricFunctionDelegate = std::function<glm::vec3(const std::vector<float>& ts)>;

// Maps a short array of parameters to a vector: cross-sections of swept shapes (first parameter
// around the section, second along the sweep), per-ring scales and curve normals. A function that
// reads more parameters than it is given throws Engine::ArgumentOutOfRangeException.
class IParametricFunction {
public:
    virtual ~IParametricFunction() = default;
    virtual glm::vec3 GetValue(const std::vector<float>& ts) const = 0;
    // An independent copy; a custom function shares its callable.
    virtual std::shared_ptr<IParametricFunction> Clone() const = 0;

protected:
    static float Parameter(const std::vector<float>& ts, std::size_t index);
};

} // namespace Quorvanel::Common
