/*
 * Runs frames and keeps the clocks that timers are measured against. The virtual and the
 * wall-clock entry points both go through RunFrameOn, which moves the clocks first, so callbacks,
 * timers and posted work of one frame see the same time. The two differ in worker jobs: a virtual
 * frame waits for them before the clocks move and again while draining, a wall-clock frame does
 * neither. Timers and the main-thread queue feed each other, so they are drained together until
 * both rest.
 */
#include "engine/core/Application.h"

#include "engine/core/Console.h"
#include "engine/core/CoroutineRegistry.h"
#include "engine/core/Exceptions.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/SceneDriver.h"
#include "engine/core/WorkerThreads.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Engine {
namespace {

// The loop's own callbacks must not stop the frame: a failing handler is logged.
void LogFailure(const std::exception_ptr& error) { Console::LogException(DescribeException(error)); }

// Handlers run through InvokeEach with LogFailure as the error sink, so their exceptions are
// logged instead of leaving the frame.
template <class... Args>
void Raise(const Event<Args...>& event, Args... args) {
    event.InvokeEach(LogFailure, args...);
}

std::chrono::steady_clock::duration WorkerWaitDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

std::string DescribeStalledWorkers(double seconds) {
    std::string jobs;
    for (const auto& job : WorkerThreads::DescribeActive()) {
        jobs += (jobs.empty() ? "" : ", ") + job;
    }
    return fmt::format(
        "Worker jobs made no progress within {} s of wall-clock time: {}. Action: make "
        "the job return (it may wait for the main thread, which is waiting for it)",
        seconds, jobs);
}

// Restores "not in a frame" however the frame ends, so a failing frame does not block the next.
class FrameScope {
public:
    // Holds a reference to the application's flag. It must be created only after the nesting
    // check, since its destructor clears the flag and would end the outer frame's mark too.
    explicit FrameScope(bool& inFrame) : inFrame_(inFrame) { inFrame_ = true; }
    ~FrameScope() { inFrame_ = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    bool& inFrame_;
};

} // namespace

Application& Application::Instance() {
    // Never destroyed: tokens and tasks released during static destruction may still call in.
    static auto* instance = new Application();
    return *instance;
}

// The thread that first calls Instance becomes the main thread, until ResetState names another.
Application::Application()
    : mainThread_(std::this_thread::get_id()), startWall_(std::chrono::steady_clock::now()) {}

void Application::ResetForTests() {
    auto& app = Instance();
    app.Shutdown();
    app.ResetState();
}

// The order matters: workers are waited for before the queue is cleared, so results they post
// meanwhile are dropped with it. The wait is bounded, and a stalled job is logged rather than
// thrown, so the rest of the teardown still runs.
void Application::Shutdown() {
    if (sceneDriver_ != nullptr) {
        sceneDriver_->DestroyAll();
    }
    if (!WorkerThreads::WaitForIdleFor(WorkerWaitDuration(workerWaitSeconds_))) {
        // Going on is the lesser harm: the job's late result lands in a cleared queue.
        Console::LogException(DescribeStalledWorkers(workerWaitSeconds_));
    }
    ClearPendingWork();
    Detail::CoroutineRegistry::DestroyAll();
    // Destroying the frames may have posted work or set timers that nobody will resume.
    ClearPendingWork();
}

void Application::ClearPendingWork() {
    timers_.Clear();
    MainThreadQueue::Clear();
}

void Application::ResetState() {
    time_ = unscaledTime_ = realtime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFrame_ = false;
    batchMode_ = false;
    playing_ = true;
    targetFrameRate_ = -1;
    paused_ = false;
    focused_ = true;
    quitRequested_ = false;
    workerWaitSeconds_ = DefaultWorkerWaitSeconds;
    // Without a previous wall frame, the next one measures 0 s instead of the time since before
    // the reset.
    lastWallFrame_.reset();
    startWall_ = std::chrono::steady_clock::now();
    // The calling thread becomes the main thread, so each test may run on its own thread.
    mainThread_ = std::this_thread::get_id();
    for (auto* event : {&onUpdate_, &onLateUpdate_, &onEndOfFrame_, &onQuit_}) {
        event->Clear();
    }
    onPause_.Clear();
    onFocus_.Clear();
    Random::Seed(0);
}

// Negative scales become 0, and so does NaN, because std::max returns its first argument when the
// comparison is false.
void Application::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Application::AdvanceClocks(double unscaledDelta) {
    // Time never runs backwards: a negative delta counts as 0, yet the frame is still counted.
    // With scale 0.5, a delta of 0.02 moves unscaled time by 0.02 and scaled time by 0.01.
    unscaledDeltaTime_ = std::max(0.0, unscaledDelta);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Application::SetWorkerWaitLimit(double seconds) {
    // Written as a negation so that NaN is refused as well.
    if (!(seconds > 0)) {
        throw ArgumentOutOfRangeException(
            "The worker wait limit must be a positive number of seconds. "
            "Action: pass seconds > 0");
    }
    workerWaitSeconds_ = seconds;
}

void Application::RunFrame(double deltaSeconds) { RunFrameOn(deltaSeconds, FrameClock::Virtual); }

void Application::RunFrameFromWallClock() {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed =
        lastWallFrame_ ? std::chrono::duration<double>(now - *lastWallFrame_).count() : 0.0;
    // Stored before the frame runs, so a frame that throws is not measured again by the next one.
    lastWallFrame_ = now;
    RunFrameOn(elapsed, FrameClock::Wall);
    // Real time follows the wall clock here, not the sum of frame times.
    realtime_ = std::chrono::duration<double>(now - startWall_).count();
}

void Application::RunFrameOn(double deltaSeconds, FrameClock clock) {
    if (inFrame_) {
        throw InvalidOperationException(
            "A frame cannot be run from inside a frame. Action: advance the clock from test code only");
    }
    const bool virtualClock = clock == FrameClock::Virtual;
    if (virtualClock) {
        // This may throw TimeoutException; the clocks have not moved yet, so the failed frame
        // leaves time and frame count as they were.
        SettleWorkersBeforeAdvancing();
    }
    AdvanceClocks(deltaSeconds);
    realtime_ += unscaledDeltaTime_;
    const FrameScope frame(inFrame_);
    if (sceneDriver_ != nullptr) {
        sceneDriver_->StartAndUpdate();
    }
    Raise(onUpdate_);
    if (virtualClock) {
        DrainWaitingForWorkers();
    } else {
        DrainMainThreadQueue();
    }
    if (sceneDriver_ != nullptr) {
        sceneDriver_->LateUpdate();
    }
    Raise(onLateUpdate_);
    Raise(onEndOfFrame_);
    if (sceneDriver_ != nullptr) {
        sceneDriver_->EndOfFrame();
    }
}

// Stops as soon as anything is queued, even with jobs still running: the queued work belongs to
// the coming frame's drain, which waits for the remaining jobs.
void Application::SettleWorkersBeforeAdvancing() {
    while (WorkerThreads::ActiveCount() > 0 && MainThreadQueue::PendingCount() == 0) {
        AwaitWorkerProgress();
    }
}

void Application::DrainWaitingForWorkers() {
    // Draining comes first because a job may itself be waiting for posted work; waiting first
    // could stall both sides. Each later round runs what the jobs posted, which may start further
    // jobs.
    DrainMainThreadQueue();
    while (WorkerThreads::ActiveCount() > 0) {
        AwaitWorkerProgress();
        DrainMainThreadQueue();
    }
}

void Application::AwaitWorkerProgress() {
    if (!WorkerThreads::WaitForProgress(WorkerWaitDuration(workerWaitSeconds_))) {
        throw TimeoutException(DescribeStalledWorkers(workerWaitSeconds_));
    }
}

void Application::AdvanceFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        RunFrame(frameSeconds);
    }
}

void Application::AdvanceSeconds(double seconds, double frameSeconds) {
    // Repeated subtraction leaves rounding residue, which must not cause an extra tiny frame. For
    // 1 s in frames of 0.3 s the steps are 0.3, 0.3, 0.3 and 0.1.
    constexpr double epsilon = 1e-9;
    double remaining = seconds;
    while (remaining > epsilon) {
        const double step = std::min(frameSeconds, remaining);
        RunFrame(step);
        remaining -= step;
    }
}

bool Application::RunUntil(const std::function<bool()>& done, double maxSeconds, double frameSeconds) {
    double elapsed = 0;
    while (!done()) {
        // The limit is tested after done(), so the last frame's effect still counts. With a limit
        // of 1 s and frames of 0.25 s, four frames run and done() is asked up to five times; with
        // a limit of 0 it is asked once.
        if (elapsed >= maxSeconds - 1e-9) {
            return false;
        }
        RunFrame(frameSeconds);
        elapsed += frameSeconds;
    }
    return true;
}

void Application::NotifyPause(bool paused) {
    // Set before anyone is told, so handlers that read IsPaused see the new state. Components hear
    // of it before subscribers.
    paused_ = paused;
    if (sceneDriver_ != nullptr) {
        sceneDriver_->ApplicationPause(paused);
    }
    Raise(onPause_, paused);
}

void Application::NotifyFocus(bool focused) {
    focused_ = focused;
    if (sceneDriver_ != nullptr) {
        sceneDriver_->ApplicationFocus(focused);
    }
    Raise(onFocus_, focused);
}

void Application::Quit() {
    if (quitRequested_) {
        return;
    }
    // Set before the callbacks, so a handler that calls Quit again returns at once.
    quitRequested_ = true;
    if (sceneDriver_ != nullptr) {
        sceneDriver_->ApplicationQuit();
    }
    Raise(onQuit_);
}

// The delay becomes an absolute due time on the chosen clock, so a later change of time scale
// affects a scaled timer still pending. A zero or negative delay is due at the next drain. NaN is
// refused because it has no place in an order of due times.
Application::TimerId Application::ScheduleAfter(TimeKind kind, double seconds, std::function<void()> fire) {
    if (std::isnan(seconds)) {
        throw ArgumentOutOfRangeException("The delay is not a number. Action: pass a number of seconds");
    }
    if (kind == TimeKind::Scaled) {
        return timers_.Schedule(TimerQueue::Clock::Scaled, time_ + seconds, std::move(fire));
    }
    return timers_.Schedule(TimerQueue::Clock::Unscaled, unscaledTime_ + seconds, std::move(fire));
}

Application::TimerId Application::ScheduleNextFrame(std::function<void()> fire) {
    // Scheduled during frame 5, it is due at 6, so the current frame's drain cannot fire it
    // however often it loops.
    return timers_.Schedule(TimerQueue::Clock::Frame, static_cast<double>(frameCount_ + 1), std::move(fire));
}

bool Application::CancelTimer(TimerId id) { return timers_.Cancel(id); }

double Application::SecondsUntilDue() const {
    if (MainThreadQueue::PendingCount() > 0 || timers_.EarliestDue(TimerQueue::Clock::Frame)) {
        return 0.0;
    }
    double seconds = std::numeric_limits<double>::infinity();
    if (const auto due = timers_.EarliestDue(TimerQueue::Clock::Unscaled)) {
        seconds = std::max(0.0, *due - unscaledTime_);
    }
    // Scaled time is converted to wall time: 2 s left at scale 0.5 take 4 s. Scale 0 is skipped,
    // which also avoids dividing by zero.
    if (const auto due = timers_.EarliestDue(TimerQueue::Clock::Scaled); due && timeScale_ > 0.0f) {
        seconds = std::min(seconds, std::max(0.0, (*due - time_) / timeScale_));
    }
    return seconds;
}

void Application::DrainMainThreadQueue() {
    bool progressed = true;
    while (progressed) {
        // Both calls run in each round, and a round in which neither did anything ends the loop. A
        // timer may post work and posted work may set a timer already due, so one pass is not
        // enough. The clocks stand still meanwhile.
        const bool fired = timers_.FireDue(time_, unscaledTime_, static_cast<double>(frameCount_));
        const bool ran = MainThreadQueue::RunAll();
        progressed = fired || ran;
    }
}

} // namespace Engine
