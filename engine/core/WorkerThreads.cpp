/*
 * Runs each job on a detached thread and tracks it in one shared table, guarded by a mutex. A job
 * is entered before its thread starts and removed when it ends, which raises a counter and wakes
 * the waiters. The waiting and describing methods read only that table, apart from the progress
 * wait, which also looks at the main-thread queue.
 */
#include "engine/core/WorkerThreads.h"

#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"
#include "engine/core/MainThreadQueue.h"

#include <fmt/format.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

using Clock = std::chrono::steady_clock;

// A posted item is noticed by polling: a job posts its result just before it finishes (which
// wakes the waiter at once), so polling only serves jobs that post and then go on working.
constexpr auto PostPollInterval = std::chrono::milliseconds(1);

struct RunningJob {
    std::string name;
    Clock::time_point started;
};

struct WorkerState {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::uint64_t, RunningJob> running; // by start order
    std::uint64_t nextId = 0;
    // Only grows, so a waiter can tell that a job ended even if another one started meanwhile and
    // the number running is unchanged.
    std::uint64_t finished = 0;
};

WorkerState& State() {
    static WorkerState state;
    return state;
}

void FinishJob(std::uint64_t id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.running.erase(id);
    ++state.finished;
    state.changed.notify_all();
}

} // namespace

void WorkerThreads::Run(std::function<void()> job, std::string name) {
    std::uint64_t id = 0;
    {
        // Registering before the thread exists means that a wait called right after Run already
        // sees the job.
        auto& state = State();
        std::lock_guard lock(state.mutex);
        id = state.nextId++;
        state.running.emplace(id, RunningJob{std::move(name), Clock::now()});
    }
    std::thread([job = std::move(job), id]() mutable {
        // An exception that left the thread function would terminate the process, so it is logged
        // and the job still counts as finished.
        try {
            job();
        } catch (...) {
            Console::LogException(DescribeException(std::current_exception()));
        }
        // Destroys whatever the job captured before it is reported finished, so a waiter that sees
        // no jobs also knows their captures are gone.
        job = nullptr;
        FinishJob(id);
    }).detach();
}

// Must not be called from inside a job: its own entry stays in the table until it returns, so the
// wait would never end.
void WorkerThreads::WaitForIdle() {
    auto& state = State();
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&] { return state.running.empty(); });
}

bool WorkerThreads::WaitForIdleFor(Duration limit) {
    auto& state = State();
    std::unique_lock lock(state.mutex);
    return state.changed.wait_for(lock, limit, [&] { return state.running.empty(); });
}

bool WorkerThreads::WaitForProgress(Duration limit) {
    auto& state = State();
    const auto deadline = Clock::now() + limit;
    std::unique_lock lock(state.mutex);
    const std::uint64_t finishedBefore = state.finished;
    for (;;) {
        // Checked before the deadline, so even a zero limit returns true when there is something
        // to report.
        if (state.running.empty() || state.finished != finishedBefore ||
            MainThreadQueue::PendingCount() > 0) {
            return true;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        state.changed.wait_for(lock, std::min<Clock::duration>(PostPollInterval, deadline - now));
    }
}

std::size_t WorkerThreads::ActiveCount() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.running.size();
}

std::vector<std::string> WorkerThreads::DescribeActive() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const auto now = Clock::now();
    std::vector<std::string> described;
    for (const auto& [id, job] : state.running) {
        const double seconds = std::chrono::duration<double>(now - job.started).count();
        described.push_back(fmt::format("{} (running for {:.1f} s)", job.name, seconds));
    }
    return described;
}

std::string WorkerThreads::NameOf(const std::source_location& where) {
    // The source root is where this very file sits, minus its own place in the tree.
    static const std::string root = [] {
        const std::string self = std::source_location::current().file_name();
        const std::string place = "engine/core/WorkerThreads.cpp";
        const bool found = self.size() >= place.size() && self.ends_with(place);
        return found ? self.substr(0, self.size() - place.size()) : std::string();
    }();
    std::string file = where.file_name();
    if (!root.empty() && file.starts_with(root)) {
        file.erase(0, root.size());
    }
    return fmt::format("{}:{}", file, where.line());
}

} // namespace Engine
