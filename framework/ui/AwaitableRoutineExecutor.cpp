/*
 * Starts routines on a component and ties each one to a task and a stop token.
 * StartRoutineAndWaitEnd records an entry and launches Run, which completes the task when the
 * routine ends; CancelAll, called on disable and on destroy, stops and cancels whatever is left.
 */
#include "framework/ui/AwaitableRoutineExecutor.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"

#include <algorithm>

namespace Quorvanel::Common {

AwaitableRoutineExecutor* AwaitableRoutineExecutor::Get(Engine::Component& component) {
    return Get(component.Owner());
}

AwaitableRoutineExecutor* AwaitableRoutineExecutor::Get(Engine::SceneObject& object) {
    return object.GetOrAddComponent<AwaitableRoutineExecutor>();
}

Engine::Task<bool> AwaitableRoutineExecutor::StartRoutineAndWaitEnd(Routine routine) {
    Running running{std::make_shared<Engine::TaskCompletionSource<bool>>(),
                    std::make_shared<Engine::CancellationTokenSource>()};
    running_.push_back(running);
    // The entry and its task are set up before Run, which may finish at once and erase the entry.
    Engine::Task<bool> task = running.source->Task();
    Run(std::move(routine), running).Forget();
    return task;
}

Engine::Task<void> AwaitableRoutineExecutor::Run(Routine routine, Running running) {
    try {
        co_await routine(running.stop->Token());
    } catch (...) {
        // A failure is logged and, unless the routine was stopped, its task still completes with
        // true; a cancellation is not logged.
        if (!Engine::IsCancellation(std::current_exception()))
            Log::Exception(std::current_exception());
    }
    // After a stop the executor may be gone, so this path uses only its own copy of the entry and
    // leaves running_ alone.
    if (running.stop->IsCancellationRequested()) {
        running.source->TrySetCanceled();
        co_return;
    }
    // Still running here: the executor is alive and holds the entry.
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [&](const Running& entry) { return entry.source == running.source; }),
                   running_.end());
    running.source->TrySetResult(true);
}

void AwaitableRoutineExecutor::CancelAll() {
    // The list is moved out first, since cancelling can resume code that starts routines and would
    // change the list during the loop.
    auto stopped = std::move(running_);
    running_.clear();
    for (const Running& entry : stopped) {
        entry.stop->Cancel();
        entry.source->TrySetCanceled();
    }
}

void AwaitableRoutineExecutor::OnDisable() { CancelAll(); }
void AwaitableRoutineExecutor::OnDestroy() { CancelAll(); }

} // namespace Quorvanel::Common
