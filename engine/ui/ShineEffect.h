#pragma once

#include "engine/scene/Component.h"

namespace Engine {

// A light band sweeping across the graphic of its object while it plays.
class ShineEffect : public Component {
public:
    float width = 0.25f;   // share of the graphic
    float location = 0.0f; // 0..1 across the graphic
    float duration = 1.0f; // seconds per sweep
    float brightness = 1.0f;
    bool loop = true;

    void Play() {
        playing_ = true;
        location = 0.0f;
    }
    void Stop() {
        playing_ = false;
        location = 0.0f;
    }
    bool IsPlaying() const { return playing_; }
    void Update() override;

private:
    bool playing_ = false;
};

} // namespace Engine
