#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Camera.h"

#include <glm/glm.hpp>

namespace Quorvanel::Common {

// On a camera: keeps a zone of width x height pixels (at pixelsPerUnit) wholly in view whatever
// the screen's shape, inside the platform's safe area (the whole window unless it is inset).
class SafeZoneHandler : public Engine::Component {
public:
    Engine::EventSource<SafeZoneHandler&>& OnCameraSizeUpdated() { return onCameraSizeUpdated_; }

    glm::vec2 Size() const { return {_width, _height}; }
    void SetSize(glm::vec2 size);
    float Width() const { return _width; }
    void SetWidth(float width);
    float Height() const { return _height; }
    void SetHeight(float height);
    float Distance() const { return _distance; }
    void SetDistance(float distance);
    int PixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(int pixelsPerUnit);
    bool ResizeOnScreenResized() const { return _resizeOnScreenResized; }
    void SetResizeOnScreenResized(bool resize);
    Engine::Camera* Camera() const;

    void UpdateCameraSize();
    void UpdateOrthographicSize();
    void UpdateFieldOfView();
    float GetCurrentHeight() const;
    // The editor's defaults from the camera as it is.
    void ResetFromCamera();

    void Start() override;
    void Update() override;

    float _width = 1080.0F;
    float _height = 1920.0F;
    float _distance = 10.0F;
    int _pixelsPerUnit = 100;
    bool _resizeOnScreenResized = false;
    glm::ivec2 screenSize{0, 0};

private:
    Engine::Event<SafeZoneHandler&> onCameraSizeUpdated_;
    // The share of the screen's width and height that is safe (1, 1 without insets).
    static glm::vec2 SafeShare();

    mutable Engine::Camera* _camera = nullptr;
};

} // namespace Quorvanel::Common
