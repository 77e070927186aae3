#pragma once

#include <SDL2/SDL.h>

#include <optional>

namespace Engine {

// Turns the window's events into the application's pause and resume. Minimising or hiding the
// window pauses once; restoring or showing it resumes only after such a pause, so un-maximising a
// window (also reported as "restored") is no return from the background.
class WindowPauseMapping {
public:
    // The pause state to raise for this window event (true: paused), or nothing.
    std::optional<bool> OnWindowEvent(Uint8 windowEvent);

private:
    bool paused_ = false;
};

} // namespace Engine
