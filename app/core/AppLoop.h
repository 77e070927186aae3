#pragma once

#include "engine/sdl/FrameLoop.h"

#include <chrono>

namespace Engine {
class SdlWindow;
}

namespace Quorvanel::Zolto {

// The app's main loop, in the window or headless: frames paced by Engine::FrameLoop (drawn only when
// the picture changed, asleep at rest), and about once a second the local notifications that became
// due shown on the desktop.
class AppLoop {
public:
    explicit AppLoop(Engine::SdlWindow* window) : frames_(window) {}

    void Step();
    const Engine::FrameLoop& Frames() const { return frames_; }

private:
    Engine::FrameLoop frames_;
    std::chrono::steady_clock::time_point nextNotificationsCheck_{};
};

} // namespace Quorvanel::Zolto
