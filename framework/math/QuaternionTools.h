#pragma once

#include <glm/gtc/quaternion.hpp>

namespace Quorvanel::Common {

class QuaternionTools {
public:
    // One frame (the frame's delta time) of critically damped rotation towards target;
    // angularVelocity is carried between frames by the caller.
    static glm::quat SmoothDamp(const glm::quat& current, const glm::quat& target, float& angularVelocity,
                                float smoothTime);
    static glm::quat SmoothDamp(const glm::quat& current, const glm::quat& target, float& angularVelocity,
                                float smoothTime, float deltaTime);
};

// The engine's critically damped smoothing step (and its angle form, which goes the short way round).
class Smoothing {
public:
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    // The shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
};

} // namespace Quorvanel::Common
