#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// Threads for work taken off the main thread (RunOnWorker). Each job gets its own thread;
// WaitForIdle() lets ResetForTests and shutdown wait for the jobs in flight.
class WorkerThreads {
public:
    static void Run(std::function<void()> job);
    static void WaitForIdle();
    static std::size_t ActiveCount();
};

} // namespace Engine
