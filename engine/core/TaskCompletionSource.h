/*
 * Lets callback-driven code finish a task by hand. The source and the tasks it hands out point to
 * one TaskState; the first result, exception or cancellation completes it and posts the waiting
 * continuations. The Try methods report a later attempt by returning false, while the Set methods
 * throw InvalidOperationException. The void specialization follows the same rules without a value.
 */
#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/Task.h"

#include <exception>
#include <memory>
#include <utility>

namespace Engine {

// The producer side of a task that no coroutine computes: the first completion wins.
// Copies share the same task. Main thread only.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<Detail::TaskState<T>>()) {}

    // Within this class the name Task means this method, so the class template has to be written
    // as Engine::Task.
    Engine::Task<T> Task() const { return Engine::Task<T>(state_); }

    // On a finished task the state returns false before touching the value, so an argument passed
    // as an rvalue keeps its content.
    template <class U = T>
    bool TrySetResult(U&& value) {
        return state_->TrySetResult(std::forward<U>(value));
    }
    template <class U = T>
    void SetResult(U&& value) {
        if (!TrySetResult(std::forward<U>(value))) {
            ThrowAlreadyCompleted();
        }
    }
    bool TrySetException(std::exception_ptr error) { return state_->TrySetException(std::move(error)); }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) {
            ThrowAlreadyCompleted();
        }
    }
    // A cancellation travels as an exception; awaiters get OperationCanceledException rethrown.
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }
    void SetCanceled() {
        if (!TrySetCanceled()) {
            ThrowAlreadyCompleted();
        }
    }
    bool IsCompleted() const { return state_->IsCompleted(); }

private:
    [[noreturn]] static void ThrowAlreadyCompleted() {
        throw InvalidOperationException(
            "An attempt was made to transition a task to a final state when it had already completed.");
    }

    // Dropping the last source does not complete the task: a coroutine awaiting it would stay
    // suspended.
    std::shared_ptr<Detail::TaskState<T>> state_;
};

template <>
class TaskCompletionSource<void> {
public:
    TaskCompletionSource() : state_(std::make_shared<Detail::TaskState<void>>()) {}

    Engine::Task<void> Task() const { return Engine::Task<void>(state_); }

    bool TrySetResult() { return state_->TrySetResult(); }
    void SetResult() {
        if (!TrySetResult()) {
            ThrowAlreadyCompleted();
        }
    }
    bool TrySetException(std::exception_ptr error) { return state_->TrySetException(std::move(error)); }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) {
            ThrowAlreadyCompleted();
        }
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }
    void SetCanceled() {
        if (!TrySetCanceled()) {
            ThrowAlreadyCompleted();
        }
    }
    bool IsCompleted() const { return state_->IsCompleted(); }

private:
    [[noreturn]] static void ThrowAlreadyCompleted() {
        throw InvalidOperationException(
            "An attempt was made to transition a task to a final state when it had already completed.");
    }

    std::shared_ptr<Detail::TaskState<void>> state_;
};

} // namespace Engine
