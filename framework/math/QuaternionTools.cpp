/*
 * Moves numbers, angles and rotations smoothly toward a target, slowing down as they near it. The
 * caller keeps the velocity between calls and passes it back by reference, so each motion needs
 * its own variable. Rotations are reduced to the angle still to go, which Smoothing damps toward
 * 0, and the share of it closed in this step becomes the slerp weight.
 */
#include "framework/math/QuaternionTools.h"

#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quorvanel::Common {

float Smoothing::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // The lower bound keeps omega finite when smoothTime is 0 or negative.
    smoothTime = std::max(0.0001F, smoothTime);
    const float omega = 2.0F / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance caps the speed. The target is then moved to match, so originalTarget
    // is kept for the overshoot test.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0F) == (output > originalTarget)) {
        output = originalTarget;
        velocity = deltaTime > 0.0F ? (output - originalTarget) / deltaTime : 0.0F;
    }
    return output;
}

// Gives the shorter way round, above -180 and up to 180: from 350 to 10 the remainder -340 becomes
// 20.
float Smoothing::DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0F);
    if (delta < 0.0F) {
        delta += 360.0F;
    }
    if (delta > 180.0F) {
        delta -= 360.0F;
    }
    return delta;
}

float Smoothing::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
    // The target is restated next to current, so the result may leave 0..360: going from 350 to 10
    // aims at 370.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

glm::quat QuaternionTools::SmoothDamp(const glm::quat& current, const glm::quat& target,
                                      float& angularVelocity, float smoothTime) {
    return SmoothDamp(current, target, angularVelocity, smoothTime,
                      static_cast<float>(Engine::Application::Instance().DeltaTime()));
}

glm::quat QuaternionTools::SmoothDamp(const glm::quat& current, const glm::quat& target,
                                      float& angularVelocity, float smoothTime, float deltaTime) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // keeps rounding from pushing acos out of its domain.
    const float d = std::min(std::abs(glm::dot(current, target)), 1.0F);
    if (d > 0.999999F) {
        return target;
    }
    // Converted to degrees, because DeltaAngle wraps at 360.
    const float angle = 2.0F * std::acos(d) * 57.29578F;
    if (angle == 0.0F) {
        return target;
    }
    const float newAngle = Smoothing::SmoothDampAngle(angle, 0.0F, angularVelocity, smoothTime,
                                                      std::numeric_limits<float>::infinity(), deltaTime);
    // With 40 degrees to go and 30 left after damping, the weight is 0.25.
    return glm::slerp(current, target, std::clamp(1.0F - newAngle / angle, 0.0F, 1.0F));
}

} // namespace Quorvanel::Common
