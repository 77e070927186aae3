/*
 * Pairs one wheel sector's icon with a colour, white unless set.
 */
#pragma once

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace Quorvanel::Common {

struct WheelSectorStyle {
    Engine::Color color = Engine::Color::White();
    Engine::SpritePtr iconSprite;
};

} // namespace Quorvanel::Common
