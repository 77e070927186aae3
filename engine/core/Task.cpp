/*
 * Logs the failure of a fire-and-forget task once, when its continuation runs from the main-thread
 * queue; success and cancellation stay silent.
 */
#include "engine/core/Task.h"

#include "engine/core/Console.h"

namespace Engine::Detail {

void ThrowInvalidTask() {
    throw InvalidOperationException(
        "The task is empty. Action: use a task returned by a coroutine or a completion source");
}

void ForgetTask(const std::shared_ptr<TaskStateBase>& state) {
    if (!state || !state->MarkForgotten()) {
        return;
    }
    // A strong reference stored in the state's own continuation list would keep an unfinished
    // state alive forever.
    std::weak_ptr<TaskStateBase> weak = state;
    state->AddContinuation([weak] {
        const auto finished = weak.lock();
        if (finished && finished->Status() == TaskStatus::Faulted) {
            Console::LogException(DescribeException(finished->Exception()));
        }
    });
}

} // namespace Engine::Detail
