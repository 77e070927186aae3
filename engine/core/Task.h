/*
 * Ties C++20 coroutines to the shared TaskState. Calling a coroutine builds a promise, and the
 * returned task shares that promise's state; the body runs at once up to its first suspension, and
 * its return or exception completes the state. Awaiting a task either goes straight on or stores
 * the waiting coroutine as a continuation, which the main-thread queue resumes. The frame is gone
 * once the body ends, so the outcome is read from the state and not through the coroutine handle.
 */
#pragma once

#include "engine/core/CoroutineRegistry.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TaskState.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

template <class T>
class Task;

namespace Detail {

void ForgetTask(const std::shared_ptr<TaskStateBase>& state);
[[noreturn]] void ThrowInvalidTask();

template <class T>
class TaskPromiseBase : public FrameNode {
public:
    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // The promise is destroyed together with its frame, so the node leaves the registry before its
    // memory is freed.
    ~TaskPromiseBase() { CoroutineRegistry::Remove(this); }

    // Hot start; the frame frees itself when the body ends.
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    // An exception leaving the body stops here and does not reach the code that called or resumed
    // the coroutine. It shows up when the task is awaited, its result is read or it is forgotten.
    void unhandled_exception() noexcept { state->TrySetException(std::current_exception()); }

    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

protected:
    // The frame's address can be worked out only from the actual promise type, so the derived
    // constructor passes itself in; this base could not build the handle alone.
    template <class Promise>
    void Link(Promise& promise) noexcept {
        handle = std::coroutine_handle<Promise>::from_promise(promise);
        CoroutineRegistry::Add(this);
    }
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    TaskPromise() { this->Link(*this); }
    Task<T> get_return_object() noexcept;
    template <class U = T>
    void return_value(U&& value) {
        this->state->TrySetResult(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    TaskPromise() { this->Link(*this); }
    Task<void> get_return_object() noexcept;
    void return_void() { this->state->TrySetResult(); }
};

template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}

    bool await_ready() const noexcept { return state_->IsCompleted(); }
    // The bare handle does not keep the frame alive. The epoch recorded with the continuation is
    // what stops a resume after a registry reset.
    void await_suspend(std::coroutine_handle<> awaiting) {
        state_->AddContinuation([awaiting] { awaiting.resume(); });
    }
    // Returns a copy, as Value() gives a const reference and other awaiters may read the same
    // state; an awaited T must therefore be copyable.
    T await_resume() const {
        if constexpr (std::is_void_v<T>) {
            state_->Value();
        } else {
            return state_->Value();
        }
    }

private:
    // Lives in the waiting coroutine's frame, so the awaited state outlasts the suspension even if
    // the other tasks sharing it are dropped.
    std::shared_ptr<TaskState<T>> state_;
};

} // namespace Detail

// A hot, shareable, awaitable task (see docs/engine-runtime.md). Copies share one state.
// Awaiting a finished task goes on at once; an unfinished one resumes the awaiter from the
// main-thread queue once it finishes. A failure (a cancellation too) is rethrown to every awaiter.
template <class T>
class TaskBase {
public:
    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<Detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const noexcept { return state_ != nullptr; }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsCompletedSuccessfully() const { return State().Status() == Detail::TaskStatus::Succeeded; }
    bool IsFaulted() const { return State().Status() == Detail::TaskStatus::Faulted; }
    bool IsCanceled() const { return State().Status() == Detail::TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return State().Exception(); }

    // Posted to the main-thread queue once the task has finished.
    void ContinueWith(std::function<void(const Task<T>&)> continuation) const {
        // Weak because the state itself stores this continuation, and a strong pointer would form
        // a cycle. The lock succeeds when the continuation runs, since the posted queue item holds
        // the state.
        std::weak_ptr<Detail::TaskState<T>> weak = state_;
        State().AddContinuation([weak, continuation = std::move(continuation)] {
            if (auto state = weak.lock()) {
                continuation(Task<T>(std::move(state)));
            }
        });
    }

    // Hands the task to the fire-and-forget runner, which logs a failure that is not a cancellation.
    void Forget() const { Detail::ForgetTask(state_); }

    Detail::TaskAwaiter<T> operator co_await() const { return Detail::TaskAwaiter<T>(StatePtr()); }

    // Status queries, awaiting and results pass through here, so a default-built or moved-from
    // task throws InvalidOperationException instead of dereferencing null. Forget() hands over the
    // pointer unchecked, and ForgetTask ignores a null one.
    const std::shared_ptr<Detail::TaskState<T>>& StatePtr() const {
        if (!state_) {
            Detail::ThrowInvalidTask();
        }
        return state_;
    }

protected:
    Detail::TaskState<T>& State() const { return *StatePtr(); }

private:
    std::shared_ptr<Detail::TaskState<T>> state_;
};

template <class T>
class [[nodiscard]] Task : public TaskBase<T> {
public:
    using promise_type = Detail::TaskPromise<T>;
    using ValueType = T;
    using TaskBase<T>::TaskBase;

    // Rethrows the failure; throws InvalidOperationException while the task runs.
    const T& Result() const { return this->State().Value(); }

    // The state is complete before anyone sees it, so awaiting this task neither suspends nor
    // passes through the queue.
    static Task FromResult(T value) {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<Detail::TaskState<T>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }
    // Needs no path of its own: TrySetException recognises the exception type and sets Canceled
    // instead of Faulted.
    static Task FromCanceled() {
        return FromException(std::make_exception_ptr(OperationCanceledException()));
    }
};

template <>
class [[nodiscard]] Task<void> : public TaskBase<void> {
public:
    using promise_type = Detail::TaskPromise<void>;
    using ValueType = void;
    using TaskBase<void>::TaskBase;

    // With no value to give, this returns quietly after success, rethrows a failure, and throws
    // InvalidOperationException while the task runs.
    void Result() const { this->State().Value(); }

    static Task CompletedTask() {
        auto state = std::make_shared<Detail::TaskState<void>>();
        state->TrySetResult();
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<Detail::TaskState<void>>();
        state->TrySetException(std::move(error));
        return Task(std::move(state));
    }
    static Task FromCanceled() {
        return FromException(std::make_exception_ptr(OperationCanceledException()));
    }
};

// Defined down here because the promise is written while Task is only declared, and building the
// return value needs the complete class.
template <class T>
Task<T> Detail::TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(this->state);
}

inline Task<void> Detail::TaskPromise<void>::get_return_object() noexcept { return Task<void>(this->state); }

// The runner of fire-and-forget routines.
template <class T>
void Forget(const Task<T>& task) {
    task.Forget();
}

} // namespace Engine
