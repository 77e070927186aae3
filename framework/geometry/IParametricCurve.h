/*
 * Declares the interface through which callers measure a curve and sample its position, direction
 * and orientation without knowing the concrete type.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Quorvanel::Common {

// A 3D curve over the parameter 0 to 1.
class IParametricCurve {
public:
    // Virtual so that deleting a curve through this interface runs the derived destructor.
    virtual ~IParametricCurve() = default;
    virtual float Length() const = 0;
    virtual glm::vec3 Centroid() const = 0;
    virtual glm::vec3 GetPoint(float t) const = 0;
    virtual glm::vec3 GetTangent(float t) const = 0;
    virtual glm::vec3 GetNormal(float t) const = 0;
    virtual glm::quat GetRotation(float t) const = 0;
    virtual glm::quat GetInverseRotation(float t) const = 0;
};

} // namespace Quorvanel::Common
