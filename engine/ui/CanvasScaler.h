#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Scales a root canvas so that a layout made for the reference resolution (a portrait phone,
// 1080 x 1920) fits the screen: matchWidthOrHeight 0 follows the width, 1 the height.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f; // ConstantPixelSize

    float ScaleFactor() const;
};

} // namespace Engine
