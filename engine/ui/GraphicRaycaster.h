#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// Lets the pointer reach the graphics of its canvas; disabled, the canvas's graphics are not hit.
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
};

} // namespace Engine
