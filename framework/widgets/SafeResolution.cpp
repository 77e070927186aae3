/*
 * Rescales an object every update so that its sprite keeps the safe zone's pixel density at its
 * present depth. Awake finds a handler if none was assigned, and Update combines the handler's
 * distance and density with the object's own.
 */
#include "framework/widgets/SafeResolution.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

namespace {

// Depth first: the object itself, then each child's whole subtree in order, so the first match
// wins.
SafeZoneHandler* FindHandler(Engine::SceneObject& object) {
    if (auto* handler = object.GetComponent<SafeZoneHandler>()) {
        return handler;
    }
    for (auto* child : object.Children()) {
        if (auto* handler = FindHandler(*child)) {
            return handler;
        }
    }
    return nullptr;
}

} // namespace

void SafeResolution::Awake() {
    if (_safeZoneHandler != nullptr) {
        return;
    }
    for (auto* root : Engine::Scene::Instance().RootObjects()) {
        if ((_safeZoneHandler = FindHandler(*root)) != nullptr) {
            return;
        }
    }
}

void SafeResolution::Update() {
    if (_nearestCameraPlane == nullptr || _safeZoneHandler == nullptr) {
        return;
    }
    const glm::vec3 normal = _nearestCameraPlane->Forward();
    // Depth along the plane's normal, so moving sideways does not change the scale.
    const float distance = glm::dot(Owner().Transform().Position() - _nearestCameraPlane->Position(), normal);
    const float density = sprite ? sprite->PixelsPerUnit() : 100.0F;
    // At depth 20 with a zone distance of 10, a sprite of 200 pixels per unit and a zone of 100
    // gets 2 * 2 = 4. The result replaces the local scale, so any extra sizing belongs in
    // scaleMultiplier.
    const float k = distance / _safeZoneHandler->Distance() *
                    (density / static_cast<float>(_safeZoneHandler->PixelsPerUnit()));
    Owner().Transform().SetLocalScale(k * scaleMultiplier);
}

} // namespace Quorvanel::Common
