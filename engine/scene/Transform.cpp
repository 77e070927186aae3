/*
 * Computes world values on demand by recursing through Parent() up to a root, where local and
 * world agree. Only local values are stored, so a moved parent carries its children without any
 * update, and the world setters first convert their input into the parent's space. The cost of a
 * world query grows with the depth of the object.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Engine {
namespace {

// fmod keeps the sign of its input, hence the added turn: -30 becomes 330, and 725 becomes 5.
float NormalizeDegrees(float degrees) {
    float value = std::fmod(degrees, 360.0f);
    if (value < 0) {
        value += 360.0f;
    }
    // Keep tiny rounding below zero from reading as 360.
    return value >= 359.9999f ? 0.0f : value;
}

} // namespace

Transform* Transform::Parent() const {
    SceneObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->Transform() : nullptr;
}

glm::quat Transform::FromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat x = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return y * x * z;
}

glm::vec3 Transform::ToEulerDegrees(const glm::quat& rotation) {
    // Matrix R = Ry * Rx * Rz; m(row, col) = m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element just past 1, where asin would give NaN.
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 degrees up or down, y and z turn about the same axis and only their
        // combination is defined. z stays 0 and y takes it all: (90, 50, 20) reads back as (90,
        // 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {NormalizeDegrees(degrees.x), NormalizeDegrees(degrees.y), NormalizeDegrees(degrees.z)};
}

glm::vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = FromEulerDegrees(degrees); }

glm::mat4 Transform::LocalMatrix() const {
    // Each factor is multiplied on the right, so a point is scaled first, then rotated, then
    // moved.
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition_);
    matrix *= glm::mat4_cast(localRotation_);
    return glm::scale(matrix, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = Parent();
    // Inverts the parent's whole matrix, so no scale above this object may be zero.
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = Parent();
    localRotation_ = parent != nullptr ? glm::inverse(parent->Rotation()) * rotation : rotation;
}

glm::vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // A component-wise product that leaves rotation out, so it is inexact when a rotated child
    // sits under a non-uniform scale.
    return parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(Position() + offset);
    } else {
        // TransformDirection rotates without scaling, so an offset of length 1 moves one world
        // unit even under a parent scaled by 2.
        SetPosition(Position() + TransformDirection(offset));
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space relativeTo) {
    // Multiplying delta on the left turns about world axes, on the right about the object's own.
    // The axis is normalized, so it must not have zero length.
    const glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (relativeTo == Space::World) {
        SetRotation(delta * Rotation());
    } else {
        localRotation_ = localRotation_ * delta;
    }
}

} // namespace Engine
