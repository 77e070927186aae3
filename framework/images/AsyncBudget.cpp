/*
 * Hands out units as leases and queues requests that do not fit. Acquire grants at once or adds a
 * Waiter; when the last copy of a lease goes, its deleter calls Give, which frees the units and
 * serves the queue from the front.
 */
#include "framework/images/AsyncBudget.h"

#include "engine/core/TaskCompletionSource.h"

#include <algorithm>
#include <deque>

namespace Quorvanel::Common {

struct AsyncBudget::State : std::enable_shared_from_this<State> {
    struct Waiter {
        std::size_t units;
        Engine::TaskCompletionSource<Lease> granted;
    };

    std::size_t capacity;
    std::size_t inUse = 0;
    std::size_t peak = 0;
    std::deque<Waiter> waiting;

    explicit State(std::size_t capacity) : capacity(std::max<std::size_t>(capacity, 1)) {}

    bool Fits(std::size_t units) const { return inUse + units <= capacity; }

    Lease Grant(std::size_t units) {
        inUse += units;
        peak = std::max(peak, inUse);
        // Held weakly, so a lease does not keep the state alive; once the state is gone, the
        // deleter does nothing.
        std::weak_ptr<State> owner = shared_from_this();
        return Lease(static_cast<void*>(this), [owner, units](void*) {
            if (const auto state = owner.lock())
                state->Give(units);
        });
    }

    void Give(std::size_t units) {
        inUse -= std::min(units, inUse);
        // First come, first served: a large request at the head is not overtaken by smaller ones.
        while (!waiting.empty() && Fits(waiting.front().units)) {
            Waiter next = std::move(waiting.front());
            waiting.pop_front();
            next.granted.TrySetResult(Grant(next.units));
        }
    }
};

AsyncBudget::AsyncBudget(std::size_t capacity) : state_(std::make_shared<State>(capacity)) {}

Engine::Task<AsyncBudget::Lease> AsyncBudget::Acquire(std::size_t units) {
    // A request above the capacity could not fit even in an empty budget and would block the
    // queue.
    units = std::min(units, state_->capacity);
    // With capacity 4, 3 units used and a request for 3 waiting, a new request for 1 would fit but
    // still queues.
    if (state_->waiting.empty() && state_->Fits(units))
        return Engine::Task<Lease>::FromResult(state_->Grant(units));
    State::Waiter waiter{units, {}};
    auto task = waiter.granted.Task();
    state_->waiting.push_back(std::move(waiter));
    return task;
}

std::size_t AsyncBudget::Capacity() const { return state_->capacity; }

std::size_t AsyncBudget::InUse() const { return state_->inUse; }

std::size_t AsyncBudget::PeakInUse() const { return state_->peak; }

} // namespace Quorvanel::Common
