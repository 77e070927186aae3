/*
 * Smooths the frame duration and rewrites the text with it on each update, the rate being the
 * inverse of the smoothed duration.
 */
#include "framework/views/FPSTextDisplay.h"

#include "engine/core/Application.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

void FPSTextDisplay::Update() {
    const auto frame = static_cast<float>(Engine::Application::Instance().UnscaledDeltaTime());
    deltaTime += (frame - deltaTime) * 0.1f;
    // Without this check a zero average would be divided into 1 below.
    if (deltaTime <= 0.0f)
        return;
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    SetText(fmt::format(DISPLAY_TEXT_FORMAT, msec, fps));
}

} // namespace Quorvanel::Common
