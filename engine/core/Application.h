#pragma once

#include "engine/core/Event.h"
#include "engine/core/TimeKind.h"
#include "engine/core/TimerQueue.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

namespace Engine {

class SceneDriver;

// The frame loop and the clocks. One frame (RunFrame):
//   1. advance the clocks;
//   2. Start of components added since the last frame, Update of every active component, OnUpdate;
//   3. drain the main-thread queue: due timers and delays fire, posted work runs (items posted
//      while draining included);
//   4. LateUpdate of components, OnLateUpdate;
//   5. OnEndOfFrame, then deferred destruction of objects and components.
// The app drives it from the wall clock (RunFrameFromWallClock); tests and tools from the virtual
// clock (RunFrame, AdvanceFrames, AdvanceSeconds, RunUntil). The virtual clock never outruns the
// worker jobs (RunOnWorker): before it advances, and whenever the drain finds the queue idle while
// jobs are in flight, it waits on the wall clock for them (at most WorkerWaitLimit() without any
// progress, then TimeoutException naming the jobs). A worker job thus takes no virtual time, on an
// idle machine as on a loaded one. Main thread only.
class Application {
public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;
    using TimerId = TimerQueue::TimerId;

    static Application& Instance();

    // Destroys every scene object and pending coroutine, empties the queue and the timers,
    // clears the callbacks, resets the clocks to 0, time scale 1, batch mode off, and reseeds the
    // shared random generator with 0. Waits for worker jobs in flight first.
    static void ResetForTests();

    // One frame on the virtual clock: waits for worker jobs in flight (see above).
    void RunFrame(double deltaSeconds);
    // Measures the real time elapsed since the previous wall-clock frame itself; never waits for
    // worker jobs (their results arrive in a later frame).
    void RunFrameFromWallClock();

    // How long the virtual clock waits on the wall clock for a worker job without any progress
    // before it fails (also the bound of the wait in ResetForTests/Shutdown). 60 s unless set.
    static constexpr double DefaultWorkerWaitSeconds = 60.0;
    double WorkerWaitLimit() const { return workerWaitSeconds_; }
    void SetWorkerWaitLimit(double seconds);

    void AdvanceFrames(int frames, double frameSeconds = DefaultFrameSeconds);
    // Runs frames of frameSeconds (the last one shorter when needed) until exactly this much
    // unscaled time has passed.
    void AdvanceSeconds(double seconds, double frameSeconds = DefaultFrameSeconds);
    // Runs frames until done() holds (checked before each frame) or maxSeconds have passed.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 60.0,
                  double frameSeconds = DefaultFrameSeconds);

    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double RealtimeSinceStartup() const { return realtime_; }
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    std::int64_t FrameCount() const { return frameCount_; }
    bool IsInFrame() const { return inFrame_; }

    bool IsBatchMode() const { return batchMode_; }
    void SetBatchMode(bool batchMode) { batchMode_ = batchMode; }
    bool IsPlaying() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Application state changes coming from the platform (or a test).
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    bool IsPaused() const { return paused_; }
    bool IsFocused() const { return focused_; }
    // Raises OnQuit (and the components' OnApplicationQuit) once; the app loop then stops.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    // Raised by the frame loop and the Notify/Quit calls above; everyone may subscribe.
    EventSource<>& OnUpdate() { return onUpdate_; }
    EventSource<>& OnLateUpdate() { return onLateUpdate_; }
    EventSource<>& OnEndOfFrame() { return onEndOfFrame_; }
    EventSource<bool>& OnPause() { return onPause_; }
    EventSource<bool>& OnFocus() { return onFocus_; }
    EventSource<>& OnQuit() { return onQuit_; }

    // Timers fired by the drain (step 3) at the first frame whose clock reached the due time.
    TimerId ScheduleAfter(TimeKind kind, double seconds, std::function<void()> fire);
    TimerId ScheduleNextFrame(std::function<void()> fire);
    bool CancelTimer(TimerId id);
    std::size_t PendingTimerCount() const { return timers_.Count(); }
    // Wall-clock seconds until the next frame's drain has something to do: 0 while work is queued or a
    // wait for the next frame is pending (NextFrame, DelayFrames, WaitUntil), else the time to the
    // earliest scaled or unscaled timer or delay (a scaled one stretched by the time scale, never due
    // while time stands still), infinity without any. What the app's loop may sleep when at rest.
    double SecondsUntilDue() const;

    // Step 3 on its own: due timers, then posted work, until both are empty.
    void DrainMainThreadQueue();

    void SetSceneDriver(SceneDriver* driver) { sceneDriver_ = driver; }
    SceneDriver* GetSceneDriver() const { return sceneDriver_; }

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    std::thread::id MainThreadId() const { return mainThread_; }

    // Frees everything still alive (objects, suspended coroutines, queued work) before exit.
    void Shutdown();

private:
    Application();
    enum class FrameClock { Virtual, Wall };
    void RunFrameOn(double deltaSeconds, FrameClock clock);
    void AdvanceClocks(double unscaledDelta);
    // The virtual clock's side of worker jobs: wait before time moves, and drain until no job runs.
    void SettleWorkersBeforeAdvancing();
    void DrainWaitingForWorkers();
    void AwaitWorkerProgress();
    void ClearPendingWork();
    void ResetState();

    double time_ = 0;
    double unscaledTime_ = 0;
    double realtime_ = 0;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    bool inFrame_ = false;
    bool batchMode_ = false;
    bool playing_ = true;
    int targetFrameRate_ = -1;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    double workerWaitSeconds_ = DefaultWorkerWaitSeconds;
    TimerQueue timers_;
    Event<> onUpdate_;
    Event<> onLateUpdate_;
    Event<> onEndOfFrame_;
    Event<bool> onPause_;
    Event<bool> onFocus_;
    Event<> onQuit_;
    SceneDriver* sceneDriver_ = nullptr;
    std::thread::id mainThread_;
    std::optional<std::chrono::steady_clock::time_point> lastWallFrame_;
    std::chrono::steady_clock::time_point startWall_;
};

} // namespace Engine
