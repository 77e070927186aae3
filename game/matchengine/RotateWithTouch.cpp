/*
 * Turns an object by dragging and brings it back to its starting rotation after a rest. Each
 * Update reads the touch first, then advances the cooldown if there is none, and finally applies
 * either the return or the spin, never both. A touch restarts the cooldown and cancels a return
 * under way. Once the cooldown has elapsed, the separate pivot turns on its own.
 */
#include "game/matchengine/RotateWithTouch.h"

#include "engine/core/Application.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Zolto {

namespace {

glm::quat TurnAbout(glm::vec3 axis, float degrees) {
    // Normalizing a zero-length axis would give NaNs, so such an axis yields the identity
    // rotation.
    if (glm::length(axis) < 1e-6f)
        return {1, 0, 0, 0};
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

} // namespace

void RotateWithTouch::Start() {
    if (Engine::SceneObject* object = objectToRotate.Get())
        originalRotation_ = object->Transform().Rotation();
    started_ = true;
    ResetToRest();
}

void RotateWithTouch::OnEnable() {
    // Before Start the resting rotation has not been captured, and applying it would overwrite the
    // object's own with the identity.
    if (!started_)
        return;
    if (Engine::SceneObject* object = objectToRotate.Get())
        object->Transform().SetRotation(originalRotation_);
    ResetToRest();
}

void RotateWithTouch::ResetToRest() {
    // the clock starts as elapsed: no return is pending
    coolDownElapsedTime_ = coolDownBeforeReturningToOriginalRotation;
    needToReturnToOriginalRotation_ = false;
    returning_ = false;
    angleRotation_ = 0.0f;
    lastTouch_.reset();
}

void RotateWithTouch::ReadTouch() {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    const Engine::PointerEventData* touch = events != nullptr ? events->FirstPressedPointer() : nullptr;
    const bool onUs = touch != nullptr && inputDetectionGo.Get() != nullptr &&
                      events->CurrentSelectedGameObject() == inputDetectionGo.Get();
    if (!onUs) {
        lastTouch_.reset();
        return;
    }
    coolDownElapsedTime_ = 0.0f;
    needToReturnToOriginalRotation_ = true;
    returning_ = false;
    // Movement counts only against an earlier position of the same pointer; a first touch or a
    // change of finger just records where it is.
    if (lastTouch_ && lastPointer_ == touch->pointerId && touch->position != *lastTouch_) {
        const glm::vec2 d = touch->position - *lastTouch_;
        // the cross product of the backward direction and the drag
        axisRotation_ = glm::cross(glm::vec3(0, 0, -1), glm::vec3(d.x, d.y, 0));
        // A 10-pixel drag at speed 20 stores 200; a movement of minDeltaInput or less stops the
        // spin.
        angleRotation_ = glm::length(d) > minDeltaInput ? glm::length(d) * touchRotationSpeed : 0.0f;
    }
    lastTouch_ = touch->position;
    lastPointer_ = touch->pointerId;
}

void RotateWithTouch::StepReturn(float delta) {
    Engine::SceneObject* object = objectToRotate.Get();
    if (object == nullptr) {
        returning_ = false;
        return;
    }
    returnElapsed_ += delta;
    // A duration of zero or less finishes in a single step and avoids the division.
    const float share = durationToReturnToOriginalPosition > 0
                            ? std::clamp(returnElapsed_ / durationToReturnToOriginalPosition, 0.0f, 1.0f)
                            : 1.0f;
    // Interpolates from the rotation saved when the return began, not the current one, so progress
    // follows elapsed time.
    object->Transform().SetRotation(glm::slerp(returnFrom_, originalRotation_, share));
    if (share >= 1.0f)
        returning_ = false;
}

void RotateWithTouch::Update() {
    const float delta = static_cast<float>(Engine::Application::Instance().DeltaTime());
    ReadTouch();
    if (lastTouch_) {
        // a touch stops the return at once
    } else {
        coolDownElapsedTime_ += delta;
        if (coolDownElapsedTime_ >= coolDownBeforeReturningToOriginalRotation) {
            // The flag allows one return per touch, while the pivot below keeps turning each
            // frame.
            if (needToReturnToOriginalRotation_) {
                needToReturnToOriginalRotation_ = false;
                // Cleared so that the old spin doesn't resume when the return ends.
                angleRotation_ = 0.0f;
                if (Engine::SceneObject* object = objectToRotate.Get()) {
                    returning_ = true;
                    returnElapsed_ = 0.0f;
                    returnFrom_ = object->Transform().Rotation();
                }
            }
            if (Engine::SceneObject* pivot = animatedPivotToRotate.Get())
                pivot->Transform().SetRotation(TurnAbout({0, 1, 0}, -animatedPivotRotationAngle * delta) *
                                               pivot->Transform().Rotation());
        }
    }
    if (returning_) {
        StepReturn(delta);
        return;
    }
    if (Engine::SceneObject* object = objectToRotate.Get(); object != nullptr && angleRotation_ != 0.0f)
        object->Transform().SetRotation(
            TurnAbout(axisRotation_, angleRotation_ * touchRotationSpeed * delta) *
            object->Transform().Rotation());
    // Raising to the frame time makes the decay independent of frame rate: 0.5 halves the spin
    // each second, and 1 keeps it undiminished until the cooldown ends.
    angleRotation_ *= std::pow(inertia, delta);
}

} // namespace Quorvanel::Zolto
