/*
 * Small vector, rotation and matrix helpers for building shapes, with explicit results for
 * zero-length and parallel directions.
 */
#include "framework/geometry/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

glm::vec3 GeometryMath::Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-5F ? v / length : glm::vec3(0.0F);
}

bool GeometryMath::AlmostEqual(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    // Compares squared lengths, so the tolerance is a distance of about 1e-5.
    return glm::dot(d, d) < 9.9999994e-11F;
}

glm::quat GeometryMath::AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(degrees * DEG_TO_RAD, Normalized(axis));
}

glm::quat GeometryMath::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = Normalized(forward);
    if (f == glm::vec3(0.0F)) {
        return glm::quat(1.0F, 0.0F, 0.0F, 0.0F);
    }
    // The operand order matters: up +Y and forward +Z give right +X. The result is zero when up is
    // zero or parallel to f.
    const glm::vec3 right = Normalized(glm::cross(up, f));
    if (right == glm::vec3(0.0F)) {
        return FromForward(f);
    }
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, trueUp, f));
}

glm::quat GeometryMath::FromForward(const glm::vec3& f) {
    const glm::vec3 axis = glm::cross(glm::vec3(0.0F, 0.0F, 1.0F), f);
    if (glm::length(axis) <= 1e-5F) {
        // f lies along the Z axis, so the cross product gives no usable axis: +Z needs no turn, -Z
        // a half turn about Y.
        return f.z >= 0.0F ? glm::quat(1.0F, 0.0F, 0.0F, 0.0F) : glm::quat(0.0F, 0.0F, 1.0F, 0.0F);
    }
    // Rounding can push f.z just past 1, where acos would return NaN.
    return glm::angleAxis(std::acos(std::clamp(f.z, -1.0F, 1.0F)), glm::normalize(axis));
}

glm::mat4 GeometryMath::Trs(const glm::vec3& translation, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 matrix = glm::mat4_cast(rotation);
    // Scaling the rotation's columns equals rotation times scale, so a point is scaled before it
    // is turned.
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = glm::vec4(translation, 1.0F);
    return matrix;
}

glm::vec3 GeometryMath::MultiplyPoint(const glm::mat4& matrix, const glm::vec3& point) {
    return glm::vec3(matrix * glm::vec4(point, 1.0F));
}

glm::vec3 GeometryMath::MultiplyVector(const glm::mat4& matrix, const glm::vec3& direction) {
    return glm::mat3(matrix) * direction;
}

} // namespace Quorvanel::Common
