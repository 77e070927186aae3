#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"

namespace Engine {

// Blends the colour of the graphic on its object towards a colour: Fill replaces the colour by
// `factor`, Multiply darkens (or tints) by it.
class UIColorEffect : public Component {
public:
    enum class Mode { None, Multiply, Fill, Add, Subtract };
    Mode mode = Mode::Fill;
    float factor = 1.0f;
    Color effectColor = Color::Black();

    Color Apply(Color c) const;
};

} // namespace Engine
