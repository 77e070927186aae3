/*
 * Compares a window event with the remembered pause state and reports just the changes, so
 * minimised followed by hidden gives true and then nothing.
 */
#include "engine/sdl/WindowPauseMapping.h"

namespace Engine {

std::optional<bool> WindowPauseMapping::OnWindowEvent(Uint8 windowEvent) {
    const bool pauses = windowEvent == SDL_WINDOWEVENT_MINIMIZED || windowEvent == SDL_WINDOWEVENT_HIDDEN;
    const bool resumes = windowEvent == SDL_WINDOWEVENT_RESTORED || windowEvent == SDL_WINDOWEVENT_SHOWN;
    if ((pauses && paused_) || (resumes && !paused_) || (!pauses && !resumes))
        return std::nullopt;
    paused_ = pauses;
    return paused_;
}

} // namespace Engine
