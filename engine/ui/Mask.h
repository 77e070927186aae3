#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Clips its subtree to the rectangle of the graphic on its object; the graphic itself is drawn
// only when showMaskGraphic is set.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace Engine
