#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace Engine {

// The one queue of work for the main thread: task continuations, worker results and delayed
// calls wait here until the frame loop drains it (see Application::RunFrame). Post() may be
// called from any thread; everything else is main-thread only.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);

    // Runs the queued items and every item posted while running them. An item that throws is
    // logged through the console and the drain goes on. Returns whether anything ran.
    static bool RunAll();

    static std::size_t PendingCount();
    static void Clear();

    // Blocks the calling (main) thread until work is queued or the time is up; true when work waits.
    static bool WaitForWork(std::chrono::steady_clock::duration timeout);
    // Called after every Post, on the posting thread (a window wakes its event wait with it); it must
    // be thread-safe and must not post. Empty: nothing more than WaitForWork's wake-up.
    static void SetWakeHandler(std::function<void()> wake);
};

} // namespace Engine
