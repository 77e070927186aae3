#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "framework/widgets/SafeZoneHandler.h"

#include <glm/glm.hpp>

namespace Quorvanel::Common {

// On a sprite: scales it by its distance from a camera plane so that it shows at the safe zone's
// pixel density.
class SafeResolution : public Engine::Component {
public:
    Engine::Transform* _nearestCameraPlane = nullptr;
    SafeZoneHandler* _safeZoneHandler = nullptr;
    glm::vec3 scaleMultiplier{1.0F};
    Engine::SpritePtr sprite;

    void Awake() override;
    void Update() override;
};

} // namespace Quorvanel::Common
