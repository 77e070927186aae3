#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Quorvanel::Common {

// The engine's vector, rotation and matrix conventions as the geometry library uses them: +X right,
// +Y up, +Z forward, angles in degrees, the single-precision constants of the shapes.
class GeometryMath {
public:
    static constexpr float PI = 3.1415927F;
    static constexpr float TWO_PI = 6.2831855F;
    static constexpr float DEG_TO_RAD = 0.017453292F;
    static constexpr float RAD_TO_DEG = 57.29578F;

    // Vectors of length at most 1e-5 become zero.
    static glm::vec3 Normalized(const glm::vec3& v);
    // The engine's vector equality: squared distance below 9.9999994e-11.
    static bool AlmostEqual(const glm::vec3& a, const glm::vec3& b);
    // The rotation about axis (normalised here) by degrees.
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    // Forward along forward, up as close to up as possible; a zero forward gives the identity and
    // an up parallel to forward the shortest turn of +Z onto forward.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up);
    // Translation, then rotation, then scale applied to a point in the reverse order.
    static glm::mat4 Trs(const glm::vec3& translation, const glm::quat& rotation, const glm::vec3& scale);
    static glm::vec3 MultiplyPoint(const glm::mat4& matrix, const glm::vec3& point);
    // The upper 3x3 part applied to a direction (rotation and scale, no translation).
    static glm::vec3 MultiplyVector(const glm::mat4& matrix, const glm::vec3& direction);

private:
    static glm::quat FromForward(const glm::vec3& unitForward);
};

} // namespace Quorvanel::Common
