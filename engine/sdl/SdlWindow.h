#pragma once

#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TouchPointers.h"
#include "engine/sdl/WindowPauseMapping.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace Engine {

// The game's window: a phone-shaped resizable window that draws the UI tree every frame, turns
// mouse, touch, wheel and keyboard into UI input, relays focus and minimising as application
// focus and pause, and paces frames at the display's refresh rate.
class SdlWindow {
public:
    ~SdlWindow();

    // False (with the reason in Error()) when no display or renderer is available.
    bool Open(const std::string& title, int width = 540, int height = 960, bool hidden = false);
    const std::string& Error() const { return error_; }
    bool IsOpen() const { return window_ != nullptr; }

    // Input of the frame: call before the frame runs.
    void PumpEvents();
    // Draws the UI and presents it; waits for the next frame when the display does not.
    void Present();
    bool SaveScreenshot(const std::string& path);
    int RefreshRate() const { return refreshRate_; }

private:
    void HandleEvent(const SDL_Event& event);
    // The game's die (colour emoji) on a rounded blue tile as the window's icon.
    void SetIcon();
    glm::vec2 ToUI(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    std::string error_;
    bool vsync_ = false;
    int refreshRate_ = 60;
    Uint64 lastPresent_ = 0;
    WindowPauseMapping pauseMapping_;
    TouchPointers touchPointers_;
};

} // namespace Engine
