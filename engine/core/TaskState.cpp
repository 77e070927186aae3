/*
 * Takes a task from Running to one final status and passes its continuations, in the order they
 * were added, to the main-thread queue. Code that completes a task thus returns before any of them
 * runs.
 */
#include "engine/core/TaskState.h"

#include "engine/core/CoroutineRegistry.h"
#include "engine/core/Exceptions.h"
#include "engine/core/MainThreadQueue.h"

namespace Engine::Detail {

void TaskStateBase::RethrowIfFailed() const {
    if (status_ == TaskStatus::Running) {
        throw InvalidOperationException(
            "The task has not finished yet. Action: await it before reading its result");
    }
    if (exception_) {
        std::rethrow_exception(exception_);
    }
}

void TaskStateBase::AddContinuation(std::function<void()> continuation) {
    Continuation entry{std::move(continuation), CoroutineRegistry::Epoch()};
    if (IsCompleted()) {
        Post(std::move(entry));
    } else {
        continuations_.push_back(std::move(entry));
    }
}

bool TaskStateBase::TrySetException(std::exception_ptr error) {
    if (IsCompleted()) {
        return false;
    }
    // Classified before the move below, which leaves error empty.
    const auto status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    exception_ = std::move(error);
    Complete(status);
    return true;
}

void TaskStateBase::Complete(TaskStatus status) {
    status_ = status;
    // Taken out of the member so that a finished state no longer holds the callbacks and what they
    // captured.
    auto waiting = std::move(continuations_);
    continuations_.clear();
    for (auto& entry : waiting) {
        Post(std::move(entry));
    }
}

void TaskStateBase::Post(Continuation continuation) {
    // A continuation from before a reset would resume a coroutine frame that no longer exists.
    if (continuation.epoch != CoroutineRegistry::Epoch()) {
        return;
    }
    // The epoch is compared again when the item runs, because a reset may come while it is queued.
    // The captured self lets weak references inside the continuation still lock.
    MainThreadQueue::Post(
        [self = shared_from_this(), run = std::move(continuation.run), epoch = continuation.epoch] {
            if (epoch == CoroutineRegistry::Epoch()) {
                run();
            }
        });
}

} // namespace Engine::Detail
