#pragma once

#include "engine/ui/DrawList.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace Engine {

class SdlWindow;

// The app's frame loop on the wall clock, in a window or headless. Each step runs one frame of the
// Application, builds the UI's draw list and draws and presents it only when it differs from the one
// last presented (or the window asks for a redraw), then waits as FramePacing says: at the target frame
// rate while anything moves, asleep at rest until a timer is due or the idle tick passes. At rest,
// input, window events and work posted from other threads (worker results) end the sleep at once;
// between frames that move, what came is handled by the next frame. Main thread only.
class FrameLoop {
public:
    // Sleeps the seconds given; at rest it ends early on input or posted work. Answers whether input
    // came.
    using Waiter = std::function<bool(double seconds, bool atRest)>;

    // window: null for a headless loop (then nothing is drawn; the picture still decides the pacing).
    // wait: how the loop sleeps; empty for the window's event wait, or headless the wait for posted work.
    explicit FrameLoop(SdlWindow* window, Waiter wait = {});
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // One frame and the wait after it.
    void Step();

    std::int64_t FramesRun() const { return framesRun_; }
    // Frames whose picture was new (drawn and presented in a window).
    std::int64_t FramesDrawn() const { return framesDrawn_; }

private:
    double FramePeriod() const;
    bool Wait(double seconds, bool atRest);

    SdlWindow* window_;
    Waiter wait_;
    DrawList list_;
    std::optional<std::uint64_t> shown_;
    bool inputPending_ = false;
    std::int64_t framesRun_ = 0;
    std::int64_t framesDrawn_ = 0;
};

} // namespace Engine
