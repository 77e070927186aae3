#pragma once

#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TouchPointers.h"
#include "engine/sdl/WindowPauseMapping.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace Engine {

// The game's window: a phone-shaped resizable window that presents the UI's draw lists, turns
// mouse, touch, wheel and keyboard into UI input, and relays focus and minimising as application
// focus and pause. FrameLoop decides when it draws and how long it waits for events.
class SdlWindow {
public:
    ~SdlWindow();

    // False (with the reason in Error()) when no display or renderer is available.
    bool Open(const std::string& title, int width = 540, int height = 960, bool hidden = false);
    const std::string& Error() const { return error_; }
    bool IsOpen() const { return window_ != nullptr; }

    // Input of the frame: call before the frame runs. True when any event but a wake-up came.
    bool PumpEvents();
    // Sleeps until an event comes or `seconds` pass, handling what came; true when any event but a
    // wake-up came. Work posted to the main thread meanwhile ends the sleep (WakeFromAnyThread).
    bool WaitEvents(double seconds);
    // Ends a running WaitEvents; safe from any thread, does nothing while nobody waits.
    static void WakeFromAnyThread();
    // Draws the list and presents it.
    void Present(const DrawList& list);
    // Whether the window's pixels must be drawn again though the picture did not change (it was
    // exposed or resized); reading it clears it.
    bool TakeRedrawRequest();
    bool SaveScreenshot(const std::string& path);
    int RefreshRate() const { return refreshRate_; }
    // The renderer and its texture caches; null before the window opened.
    const SdlRenderer* Renderer() const { return drawer_.get(); }

private:
    // False for the wake-up events of WakeFromAnyThread.
    bool HandleEvent(const SDL_Event& event);
    // The game's die (colour emoji) on a rounded blue tile as the window's icon.
    void SetIcon();
    glm::vec2 ToUI(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    std::string error_;
    int refreshRate_ = 60;
    bool redrawRequested_ = true;
    WindowPauseMapping pauseMapping_;
    TouchPointers touchPointers_;
};

} // namespace Engine
