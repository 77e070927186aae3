#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Engine::Detail {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

// The shared state of a task: its outcome and what waits for it. Continuations are posted to
// the main-thread queue when the task finishes (never run inline), each holding the state alive
// until it has run. Main thread only.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    virtual ~TaskStateBase() = default;

    TaskStatus Status() const noexcept { return status_; }
    bool IsCompleted() const noexcept { return status_ != TaskStatus::Running; }
    const std::exception_ptr& Exception() const noexcept { return exception_; }
    void RethrowIfFailed() const;

    // Posted at completion; posted at once when already completed.
    void AddContinuation(std::function<void()> continuation);

    // A cancellation (OperationCanceledException) makes the task Canceled, anything else Faulted.
    bool TrySetException(std::exception_ptr error);

    // The fire-and-forget runner reports a failure once, however often it is handed the task.
    bool MarkForgotten() noexcept { return !std::exchange(forgotten_, true); }

protected:
    void Complete(TaskStatus status);

private:
    struct Continuation {
        std::function<void()> run;
        std::uint64_t epoch;
    };
    void Post(Continuation continuation);

    TaskStatus status_ = TaskStatus::Running;
    std::exception_ptr exception_;
    std::vector<Continuation> continuations_;
    bool forgotten_ = false;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    template <class U>
    bool TrySetResult(U&& value) {
        if (IsCompleted()) {
            return false;
        }
        value_.emplace(std::forward<U>(value));
        Complete(TaskStatus::Succeeded);
        return true;
    }

    const T& Value() const {
        RethrowIfFailed();
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        if (IsCompleted()) {
            return false;
        }
        Complete(TaskStatus::Succeeded);
        return true;
    }

    void Value() const { RethrowIfFailed(); }
};

} // namespace Engine::Detail
