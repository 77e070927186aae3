/*
 * Fits a camera so that a zone given in pixels stays visible inside the safe area. Setters store a
 * value and go through UpdateCameraSize, which picks the orthographic or the perspective
 * calculation and then raises the event. ResetFromCamera works the other way, deriving the zone
 * from the camera.
 */
#include "framework/widgets/SafeZoneHandler.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "platform/safearea/SafeArea.h"

#include <algorithm>
#include <cmath>

namespace Quorvanel::Common {

// A failed lookup is not remembered, so a camera added later is still found.
Engine::Camera* SafeZoneHandler::Camera() const {
    if (_camera == nullptr) {
        _camera = GetComponent<Engine::Camera>();
    }
    return _camera;
}

glm::vec2 SafeZoneHandler::SafeShare() {
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    const auto safe = Platform::SafeArea::Rect(width, height);
    // A safe area inset to nothing cannot hold the zone; the whole screen is used then.
    if (safe.width <= 0.0F || safe.height <= 0.0F) {
        return {1.0F, 1.0F};
    }
    return {safe.width / static_cast<float>(width), safe.height / static_cast<float>(height)};
}

// Stores both sides before fitting, so listeners get one event with the final size.
void SafeZoneHandler::SetSize(glm::vec2 size) {
    _width = size.x;
    _height = size.y;
    UpdateCameraSize();
}

void SafeZoneHandler::SetWidth(float width) {
    _width = width;
    UpdateCameraSize();
}

void SafeZoneHandler::SetHeight(float height) {
    _height = height;
    UpdateCameraSize();
}

void SafeZoneHandler::SetPixelsPerUnit(int pixelsPerUnit) {
    _pixelsPerUnit = pixelsPerUnit;
    UpdateCameraSize();
}

void SafeZoneHandler::SetDistance(float distance) {
    _distance = distance;
    // An orthographic fit does not depend on the distance, so the value is only stored.
    if (Camera() != nullptr && !Camera()->orthographic) {
        UpdateCameraSize();
    }
}

void SafeZoneHandler::SetResizeOnScreenResized(bool resize) {
    _resizeOnScreenResized = resize;
    // The component's enabled state follows the flag, because Update is what watches for screen
    // changes.
    SetEnabled(resize);
    if (resize) {
        UpdateCameraSize();
    }
}

void SafeZoneHandler::UpdateCameraSize() {
    auto* camera = Camera();
    if (camera == nullptr) {
        return;
    }
    if (camera->orthographic) {
        UpdateOrthographicSize();
    } else {
        UpdateFieldOfView();
    }
    onCameraSizeUpdated_.Invoke(*this);
}

// rW and rH tell how many times the zone fits into the safe view on each axis; dividing by the
// smaller makes the tighter axis fit exactly. With size 5, aspect 0.5, no insets and a 1080 x 1920
// zone at 100 pixels per unit, rW is 0.463 and rH 0.521, so the size becomes 10.8 and the view
// 10.8 units wide. The old size cancels out but must not be zero.
void SafeZoneHandler::UpdateOrthographicSize() {
    auto* camera = Camera();
    const float s = camera->orthographicSize;
    const float a = camera->Aspect();
    const auto p = static_cast<float>(_pixelsPerUnit);
    const glm::vec2 share = SafeShare();
    const float rW = 2.0F * s * a * share.x / (_width / p);
    const float rH = 2.0F * s * share.y / (_height / p);
    camera->orthographicSize = s / std::min(rW, rH);
    screenSize = {Engine::Screen::Width(), Engine::Screen::Height()};
}

void SafeZoneHandler::UpdateFieldOfView() {
    auto* camera = Camera();
    const float a = camera->Aspect();
    const auto p = static_cast<float>(_pixelsPerUnit);
    const glm::vec2 share = SafeShare();
    // The view height, in units, that holds the zone on both axes: at aspect 0.5 without insets,
    // 1080 x 1920 needs max(2160, 1920) / 100 = 21.6, which at distance 10 is a field of view of
    // about 94.4 degrees.
    const float visible = std::max(_width / (a * share.x), _height / share.y) / p;
    camera->fieldOfView = glm::degrees(2.0F * std::atan(visible / (2.0F * _distance)));
}

float SafeZoneHandler::GetCurrentHeight() const {
    return 2.0F * _distance * std::tan(glm::radians(Camera()->fieldOfView) / 2.0F);
}

void SafeZoneHandler::ResetFromCamera() {
    auto* camera = Camera();
    if (camera == nullptr) {
        return;
    }
    const auto p = static_cast<float>(_pixelsPerUnit);
    if (camera->orthographic) {
        _height = 2.0F * camera->orthographicSize * p;
    } else {
        // Must be set before GetCurrentHeight, which measures the view at this distance.
        _distance = (camera->nearClipPlane + camera->farClipPlane) / 2.0F;
        _height = GetCurrentHeight() * p;
    }
    _width = _height * camera->Aspect();
}

void SafeZoneHandler::Start() {
    // Fits once even when the flag is off.
    UpdateCameraSize();
    SetResizeOnScreenResized(_resizeOnScreenResized);
}

void SafeZoneHandler::Update() {
    if (Engine::Screen::Width() != screenSize.x || Engine::Screen::Height() != screenSize.y) {
        UpdateCameraSize();
    }
}

} // namespace Quorvanel::Common
