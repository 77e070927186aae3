#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace Quorvanel::Zolto {

// Lets the player spin an object with a finger or the mouse: a drag that starts on
// `inputDetectionGo` turns `objectToRotate` about the axis across the drag, the spin keeps going
// with its inertia, and a cooldown after the last touch the object returns to its resting rotation
// while the animated pivot idles round the up axis.
class RotateWithTouch : public Engine::Component {
public:
    Engine::WeakRef<Engine::SceneObject> inputDetectionGo;
    Engine::WeakRef<Engine::SceneObject> objectToRotate;
    Engine::WeakRef<Engine::SceneObject> animatedPivotToRotate;
    float coolDownBeforeReturningToOriginalRotation = 1.0f;
    float durationToReturnToOriginalPosition = 1.0f;
    float animatedPivotRotationAngle = 30.0f; // degrees per second
    float inertia = 1.0f;
    float touchRotationSpeed = 20.0f;
    float minDeltaInput = 0.5f; // pixels

    float AngleRotation() const { return angleRotation_; }
    glm::vec3 AxisRotation() const { return axisRotation_; }
    bool IsReturning() const { return returning_; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ResetToRest();
    void ReadTouch();
    void StepReturn(float delta);

    glm::quat originalRotation_{1, 0, 0, 0};
    bool started_ = false;
    float coolDownElapsedTime_ = 0.0f;
    glm::vec3 axisRotation_{0.0f, 1.0f, 0.0f};
    float angleRotation_ = 0.0f;
    bool needToReturnToOriginalRotation_ = false;
    bool returning_ = false;
    float returnElapsed_ = 0.0f;
    glm::quat returnFrom_{1, 0, 0, 0};
    std::optional<glm::vec2> lastTouch_;
    int lastPointer_ = -1;
};

} // namespace Quorvanel::Zolto
