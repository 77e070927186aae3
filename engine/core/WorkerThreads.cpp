#include "engine/core/WorkerThreads.h"

#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

struct WorkerState {
    std::mutex mutex;
    std::condition_variable idle;
    std::size_t active = 0;
};

WorkerState& State() {
    static WorkerState state;
    return state;
}

void FinishJob() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (--state.active == 0) {
        state.idle.notify_all();
    }
}

} // namespace

void WorkerThreads::Run(std::function<void()> job) {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        ++state.active;
    }
    std::thread([job = std::move(job)]() mutable {
        try {
            job();
        } catch (...) {
            Console::LogException(DescribeException(std::current_exception()));
        }
        job = nullptr;
        FinishJob();
    }).detach();
}

void WorkerThreads::WaitForIdle() {
    auto& state = State();
    std::unique_lock lock(state.mutex);
    state.idle.wait(lock, [&] { return state.active == 0; });
}

std::size_t WorkerThreads::ActiveCount() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.active;
}

} // namespace Engine
