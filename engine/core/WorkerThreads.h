#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

namespace Engine {

// Threads for work taken off the main thread (RunOnWorker). Each job gets its own thread and a
// name (where it was started), so a job that never finishes can be named in the failure.
// WaitForIdle() lets ResetForTests and shutdown wait for the jobs in flight; the virtual clock
// waits with WaitForProgress() so that a job takes no virtual time (see Application).
class WorkerThreads {
public:
    using Duration = std::chrono::steady_clock::duration;

    static void Run(std::function<void()> job, std::string name = "a worker job");
    static void WaitForIdle();
    // Waits at most `limit`; false when jobs are still running then.
    static bool WaitForIdleFor(Duration limit);
    // Waits on the wall clock until a job finishes, work is posted to the main-thread queue, or no
    // job is in flight, whichever comes first; false when none happened within `limit`.
    static bool WaitForProgress(Duration limit);
    static std::size_t ActiveCount();
    // The jobs in flight, oldest first: "<name> (running for 1.5 s)".
    static std::vector<std::string> DescribeActive();
    // "game/x/File.cpp:42": where a job was started, relative to the source tree.
    static std::string NameOf(const std::source_location& where);
};

} // namespace Engine
