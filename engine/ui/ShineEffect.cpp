/*
 * Advances a playing sweep by frame time over duration; a looping one keeps its overshoot, so 1.02
 * becomes 0.02.
 */
#include "engine/ui/ShineEffect.h"

#include "engine/core/Application.h"

namespace Engine {

void ShineEffect::Update() {
    if (!playing_ || duration <= 0.0f)
        return;
    location += static_cast<float>(Application::Instance().DeltaTime()) / duration;
    if (location >= 1.0f) {
        if (loop)
            location -= 1.0f;
        else
            Stop();
    }
}

} // namespace Engine
