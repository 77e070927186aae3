/*
 * Passes closures from posting threads to the thread that calls RunAll, through one mutex-guarded
 * queue. Post appends work, then signals WaitForWork and calls the wake handler. RunAll takes
 * whole batches and runs them in posting order without holding the lock, so work may itself post.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Engine {
namespace {

struct QueueState {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> items;
    std::function<void()> wake;
};

QueueState& State() {
    static QueueState state;
    return state;
}

// Swapping empties the shared queue in constant time, keeping the lock short.
std::deque<std::function<void()>> TakeAll() {
    auto& state = State();
    std::deque<std::function<void()>> taken;
    std::lock_guard lock(state.mutex);
    taken.swap(state.items);
    return taken;
}

void RunLogged(std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        // Logging the failure here keeps one throwing closure from stopping the rest of its batch.
        Console::LogException(DescribeException(std::current_exception()));
    }
}

} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    auto& state = State();
    // Copied under the lock but called after it is released, so the handler may use the queue
    // without deadlock.
    std::function<void()> wake;
    {
        std::lock_guard lock(state.mutex);
        state.items.push_back(std::move(work));
        wake = state.wake;
    }
    state.posted.notify_all();
    if (wake) {
        wake();
    }
}

bool MainThreadQueue::WaitForWork(std::chrono::steady_clock::duration timeout) {
    auto& state = State();
    std::unique_lock lock(state.mutex);
    // The predicate covers work posted before the wait and spurious wake-ups; false means the
    // queue was still empty at the timeout.
    return state.posted.wait_for(lock, timeout, [&] { return !state.items.empty(); });
}

void MainThreadQueue::SetWakeHandler(std::function<void()> wake) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.wake = std::move(wake);
}

bool MainThreadQueue::RunAll() {
    bool ranAny = false;
    // Work posted during a batch runs in the next one within this call, so a closure that always
    // reposts itself would keep RunAll from returning.
    for (auto batch = TakeAll(); !batch.empty(); batch = TakeAll()) {
        ranAny = true;
        for (auto& work : batch) {
            RunLogged(work);
        }
    }
    return ranAny;
}

std::size_t MainThreadQueue::PendingCount() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.items.size();
}

void MainThreadQueue::Clear() {
    // Destroyed outside the lock: a closure's destructor may post.
    for (auto dropped = TakeAll(); !dropped.empty(); dropped = TakeAll()) {
    }
}

} // namespace Engine
