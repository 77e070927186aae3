/*
 * Builds waits on the Application's timers. StartTimedWait joins a timer and a cancellation token
 * to one completion source: whichever comes first finishes the task and withdraws the other. Delay
 * and NextFrame wrap it, while DelayFrames and WaitUntil are coroutines that loop over NextFrame.
 */
#include "engine/core/TaskUtils.h"

#include "engine/core/Application.h"

#include <cmath>

namespace Engine {
namespace {

// A timer and a cancellation registration racing to finish one task.
struct TimedWait {
    TaskCompletionSource<void> completion;
    Application::TimerId timer = 0;
    CancellationRegistration registration;
};

template <class Schedule>
Task<void> StartTimedWait(const CancellationToken& token, Schedule schedule) {
    if (token.IsCancellationRequested()) {
        return Task<void>::FromCanceled();
    }
    auto wait = std::make_shared<TimedWait>();
    // The timer's callback holds the wait strongly, because the returned task shares only the
    // completion state.
    wait->timer = schedule([wait] {
        wait->registration.Dispose();
        wait->completion.TrySetResult();
    });
    // The wait owns the registration, so a strong pointer in its callback would form a cycle.
    std::weak_ptr<TimedWait> weak = wait;
    wait->registration = token.Register([weak] {
        if (auto pending = weak.lock()) {
            Application::Instance().CancelTimer(pending->timer);
            pending->completion.TrySetCanceled();
        }
    });
    return wait->completion.Task();
}

} // namespace

namespace Detail {

// For no failure, a cancellation and a fault, in that order, the fault is returned; without the
// fault, the cancellation; null when nothing failed.
std::exception_ptr PickGroupFailure(const std::vector<std::exception_ptr>& failures) {
    std::exception_ptr firstCancellation;
    for (const auto& failure : failures) {
        if (!failure) {
            continue;
        }
        if (!IsCancellation(failure)) {
            return failure;
        }
        if (!firstCancellation) {
            firstCancellation = failure;
        }
    }
    return firstCancellation;
}

} // namespace Detail

Task<void> Delay(double seconds, CancellationToken token, TimeKind kind) {
    if (token.IsCancellationRequested()) {
        return Task<void>::FromCanceled();
    }
    if (seconds <= 0) {
        return Task<void>::CompletedTask();
    }
    // NaN fails every ordered comparison, so the test above lets it through. The throw goes
    // straight to the caller, as this function is not a coroutine.
    if (std::isnan(seconds)) {
        throw ArgumentOutOfRangeException("The delay is not a number. Action: pass a number of seconds");
    }
    return StartTimedWait(token, [seconds, kind](std::function<void()> fire) {
        return Application::Instance().ScheduleAfter(kind, seconds, std::move(fire));
    });
}

Task<void> Delay(double seconds, TimeKind kind, CancellationToken token) {
    return Delay(seconds, std::move(token), kind);
}

Task<void> NextFrame(CancellationToken token) {
    return StartTimedWait(token, [](std::function<void()> fire) {
        return Application::Instance().ScheduleNextFrame(std::move(fire));
    });
}

Task<void> DelayFrames(int frames, CancellationToken token) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame(token);
    }
    // Makes a cancelled token count even when the loop never ran, for zero or negative frames.
    token.ThrowIfCancellationRequested();
}

// The predicate and token are taken by value, so they live in the coroutine frame across
// suspensions. A throwing predicate fails the task.
Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    while (!predicate()) {
        co_await NextFrame(token);
    }
}

} // namespace Engine
