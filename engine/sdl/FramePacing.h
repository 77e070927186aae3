#pragma once

namespace Engine {

// What a frame of the app's loop saw, for deciding how long to wait before the next one.
struct FrameFacts {
    double framePeriod = 1.0 / 60.0; // seconds between frames at the target rate
    double elapsed = 0.0;            // wall seconds the frame took so far (logic and drawing)
    bool inputArrived = false;       // the window delivered input or window events for this frame
    bool drawChanged = false;        // the frame's draw list differs from the last one drawn
    int playingTweens = 0;           // tweens playing or waiting out their delay
    double secondsUntilDue = 0.0;    // Application::SecondsUntilDue() after the frame
};

// The loop's pacing. A frame that moved (input, a changed picture, a tween, work or a frame wait that is
// due) is followed by the next one at the target rate. At rest the loop sleeps until the earliest timer
// or delay is due, but never longer than the idle tick, so what components change in their Update (a
// countdown's text) still shows within a tick; input and posted work end the sleep early.
struct FramePacing {
    static constexpr double IdleTickSeconds = 0.1;

    static bool IsAtRest(const FrameFacts& facts);
    // Wall seconds to wait after the frame; 0: the next frame is due already.
    static double WaitAfter(const FrameFacts& facts);
};

} // namespace Engine
