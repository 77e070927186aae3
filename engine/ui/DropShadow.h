/*
 * Stores the look of a shadow as plain values; nothing here draws, and the setters keep what they
 * are given without clamping or signalling a change.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"

namespace Engine {

// A soft shadow drawn under the image of its object.
class DropShadow : public Component {
public:
    Color EffectColor() const { return color_; }
    void SetEffectColor(Color c) { color_ = c; }
    float OffsetDistance() const { return offsetDistance_; }
    void SetOffsetDistance(float v) { offsetDistance_ = v; }
    float OffsetAngle() const { return offsetAngle_; } // degrees, 0 = right, 270 = down
    void SetOffsetAngle(float v) { offsetAngle_ = v; }
    float Size() const { return size_; }
    void SetSize(float v) { size_ = v; }
    float Spread() const { return spread_; }
    void SetSpread(float v) { spread_ = v; }

private:
    // The defaults describe half-transparent black, 8 units straight down, since 270 degrees
    // points down.
    Color color_{0, 0, 0, 0.5f};
    float offsetDistance_ = 8.0f;
    float offsetAngle_ = 270.0f;
    float size_ = 8.0f;
    float spread_ = 0.0f;
};

} // namespace Engine
