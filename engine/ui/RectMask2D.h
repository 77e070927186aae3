#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {

// Clips its subtree to its rectangle (less the padding: left, bottom, right, top).
class RectMask2D : public Component {
public:
    glm::vec4 padding{0.0f};
    glm::vec2 softness{0.0f};
};

} // namespace Engine
