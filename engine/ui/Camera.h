#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

#include <glm/glm.hpp>

namespace Engine {

// A camera of the 2D scene: world units are screen pixels (the UI's overlay convention), so
// world-to-screen is the identity in x and y.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static Camera* Main() { return main_.Get(); }
    static void SetMain(Camera* camera) { main_ = camera; }
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return world; }
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const { return screen; }
    float Aspect() const;

    void Awake() override {
        if (!main_)
            main_ = this;
    }
    void OnDestroy() override {
        if (main_.Get() == this)
            main_.Reset();
    }

private:
    static inline WeakRef<Camera> main_;
};

} // namespace Engine
