#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/TimeKind.h"
#include "engine/core/WorkerThreads.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <type_traits>
#include <vector>

namespace Engine {

// Finishes at the first frame whose clock (scaled or unscaled) has reached now + seconds; a
// cancelled token makes it fail with OperationCanceledException. Zero or less finishes at once.
Task<void> Delay(double seconds, CancellationToken token = {}, TimeKind kind = TimeKind::Scaled);
Task<void> Delay(double seconds, TimeKind kind, CancellationToken token = {});
// Finishes at the drain of the next frame.
Task<void> NextFrame(CancellationToken token = {});
// Finishes at the drain of the frame `frames` frames ahead (0: at once).
Task<void> DelayFrames(int frames, CancellationToken token = {});
// Checks the predicate now and then once a frame; finishes when it holds.
Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

namespace Detail {

template <class T>
struct WhenAllGroup {
    TaskCompletionSource<std::vector<T>> result;
    std::vector<std::optional<T>> values;
    std::vector<std::exception_ptr> failures;
    std::size_t remaining = 0;
};

template <>
struct WhenAllGroup<void> {
    TaskCompletionSource<void> result;
    std::vector<std::exception_ptr> failures;
    std::size_t remaining = 0;
};

// A failure wins over a cancellation; among them the first in list order is rethrown.
std::exception_ptr PickGroupFailure(const std::vector<std::exception_ptr>& failures);

template <class T>
void RecordOutcome(WhenAllGroup<T>& group, std::size_t index, const TaskState<T>& state) {
    if (state.Exception()) {
        group.failures[index] = state.Exception();
    } else if constexpr (!std::is_void_v<T>) {
        group.values[index].emplace(state.Value());
    }
}

template <class T>
void FinishGroup(WhenAllGroup<T>& group) {
    if (auto failure = PickGroupFailure(group.failures)) {
        group.result.TrySetException(failure);
    } else if constexpr (std::is_void_v<T>) {
        group.result.TrySetResult();
    } else {
        std::vector<T> values;
        values.reserve(group.values.size());
        for (auto& value : group.values) {
            values.push_back(std::move(*value));
        }
        group.result.TrySetResult(std::move(values));
    }
}

template <class R>
struct WorkerJob {
    std::function<R()> work;
    TaskCompletionSource<R> completion;
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
    std::exception_ptr failure;

    void Execute() {
        try {
            if constexpr (std::is_void_v<R>) {
                work();
            } else {
                value.emplace(work());
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }

    void Deliver() {
        if (failure) {
            completion.TrySetException(failure);
        } else if constexpr (std::is_void_v<R>) {
            completion.TrySetResult();
        } else {
            completion.TrySetResult(std::move(*value));
        }
    }
};

} // namespace Detail

// Finishes when every task has finished; then rethrows the first failure (failures before
// cancellations), else yields the results in order.
template <class T>
auto WhenAll(std::vector<Task<T>> tasks) {
    using Result = std::conditional_t<std::is_void_v<T>, Task<void>, Task<std::vector<T>>>;
    auto group = std::make_shared<Detail::WhenAllGroup<T>>();
    if constexpr (!std::is_void_v<T>) {
        group->values.resize(tasks.size());
    }
    group->failures.resize(tasks.size());
    group->remaining = tasks.size() + 1; // held open until every continuation is registered
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const auto& state = tasks[i].StatePtr();
        if (state->IsCompleted()) {
            Detail::RecordOutcome(*group, i, *state);
            --group->remaining;
            continue;
        }
        std::weak_ptr<Detail::TaskState<T>> weak = state;
        state->AddContinuation([group, weak, i] {
            if (auto finished = weak.lock()) {
                Detail::RecordOutcome(*group, i, *finished);
            }
            if (--group->remaining == 0) {
                Detail::FinishGroup(*group);
            }
        });
    }
    if (--group->remaining == 0) {
        Detail::FinishGroup(*group);
    }
    return Result(group->result.Task());
}

// Yields the index of the first task to finish (whatever its outcome). An empty list is an error.
template <class T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) {
        throw ArgumentException("WhenAny needs at least one task. Action: pass a non-empty list");
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].IsCompleted()) {
            return Task<std::size_t>::FromResult(i);
        }
    }
    TaskCompletionSource<std::size_t> first;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].StatePtr()->AddContinuation([first, i]() mutable { first.TrySetResult(i); });
    }
    return first.Task();
}

// Variadic forms: WhenAll(a, b, c). Besides being shorter they avoid a braced list inside a
// co_await expression, which g++ 12 rejects ("array used as initializer").
template <class T, class... Rest>
requires(std::is_same_v<Task<T>, Rest>&&...) auto WhenAll(Task<T> first, Rest... rest) {
    std::vector<Task<T>> tasks;
    tasks.reserve(1 + sizeof...(rest));
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return WhenAll(std::move(tasks));
}

template <class T, class... Rest>
requires(std::is_same_v<Task<T>, Rest>&&...) Task<std::size_t> WhenAny(Task<T> first, Rest... rest) {
    std::vector<Task<T>> tasks;
    tasks.reserve(1 + sizeof...(rest));
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return WhenAny(std::move(tasks));
}

// Runs the work on a worker thread; its result (or failure) is handed back on the main thread,
// at the next drain of the queue. The job is named after the calling line (`where`), for the
// failure that names a job which never finishes.
template <class F>
auto RunOnWorker(F work, std::source_location where = std::source_location::current())
    -> Task<std::invoke_result_t<F&>> {
    using R = std::invoke_result_t<F&>;
    auto job = std::make_shared<Detail::WorkerJob<R>>();
    job->work = std::move(work);
    auto task = job->completion.Task();
    WorkerThreads::Run(
        [job]() mutable {
            job->Execute();
            // The job travels on to the main thread, so its task state is released there.
            MainThreadQueue::Post([job = std::move(job)] { job->Deliver(); });
        },
        WorkerThreads::NameOf(where));
    return task;
}

} // namespace Engine
