#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

class SceneObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent, in the engine's
// convention: +z forward, +y up, +x right, Euler angles in degrees applied z, then x, then y.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    SceneObject& Owner() const { return *owner_; }
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position) { localPosition_ = position; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation) { localRotation_ = rotation; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale) { localScale_ = scale; }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const {
        return glm::inverse(Rotation()) * direction;
    }

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space relativeTo = Space::Self);

    // Engine convention helpers (quaternion from and to Euler degrees, z then x then y).
    static glm::quat FromEulerDegrees(const glm::vec3& degrees);
    static glm::vec3 ToEulerDegrees(const glm::quat& rotation);

private:
    SceneObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

} // namespace Engine
