#pragma once

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Task.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine::Testing {

struct LoggedLine {
    LogLevel level;
    std::string text;
};

// Base fixture of every test that touches the engine: a fresh application on the virtual
// clock (time 0, frame 0), every registered service reset (Engine::ServiceResets) before and after
// the test, a seeded random generator, and the console lines of the test.
class EngineTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t DefaultSeed = 0;

    void SetUp() override;
    void TearDown() override;

    Application& App() { return Application::Instance(); }
    void AdvanceFrames(int frames = 1) { App().AdvanceFrames(frames); }
    void AdvanceSeconds(double seconds) { App().AdvanceSeconds(seconds); }
    void SeedRandom(std::uint32_t seed);

    // Runs virtual frames until the task has finished (at most maxSeconds of virtual time) and
    // returns its result, rethrowing its failure. A task still running afterwards fails the test.
    template <class T>
    T RunToCompletion(const Task<T>& task, double maxSeconds = 600.0) {
        App().RunUntil([&] { return task.IsCompleted(); }, maxSeconds);
        if (!task.IsCompleted()) {
            ADD_FAILURE() << "the task did not finish within " << maxSeconds << " virtual seconds";
            throw std::runtime_error("task did not finish");
        }
        if constexpr (std::is_void_v<T>) {
            task.Result();
        } else {
            return task.Result();
        }
    }

    // Starts a coroutine made by a callable (a lambda coroutine: the callable, with its captures,
    // stays alive here until the task has finished) and runs it to completion.
    template <class MakeTask>
    auto RunCoroutine(MakeTask makeTask, double maxSeconds = 600.0) {
        const auto task = makeTask();
        return RunToCompletion(task, maxSeconds);
    }

    // Waits (on the wall clock) for the worker jobs in flight, then runs one frame so that
    // their results reach the main thread. Every virtual frame already waits for worker jobs
    // (see Application), so this is one frame named for what the test waits for.
    void CompleteWorkers();

    std::vector<LoggedLine> LoggedLines() const;
    std::size_t CountLogged(LogLevel level) const;
    bool Logged(LogLevel level, const std::string& fragment) const;

private:
    mutable std::mutex loggedMutex_; // worker threads may log
    std::vector<LoggedLine> logged_;
    Console::ListenerId listener_ = 0;
};

} // namespace Engine::Testing
