#pragma once

#include "engine/ui/Text.h"

namespace Quorvanel::Common {

// A text that shows the smoothed frame time and rate.
class FPSTextDisplay : public Engine::Text {
public:
    static constexpr const char* DISPLAY_TEXT_FORMAT = "{0:.1f} ms ({1:.0f} fps)";

    float deltaTime = 0.0f;
    float msec = 0.0f;
    float fps = 0.0f;

    // Moves a tenth of the way towards this frame's duration each frame.
    void Update() override;
};

} // namespace Quorvanel::Common
