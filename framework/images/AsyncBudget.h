#pragma once

#include "engine/core/Task.h"

#include <cstddef>
#include <memory>

namespace Quorvanel::Common {

// A budget of units (bytes, decodes) shared by asynchronous work: work waits, first come first served,
// until its units are free, and holds them in a lease until it ends. Main thread only.
class AsyncBudget {
public:
    // Gives its units back when its last copy goes (to the budget it came from, even after a reset).
    using Lease = std::shared_ptr<void>;

    explicit AsyncBudget(std::size_t capacity);

    // Completes with a lease once `units` are free; a request beyond the capacity waits until the whole
    // budget is free and then takes it all.
    [[nodiscard]] Engine::Task<Lease> Acquire(std::size_t units);

    std::size_t Capacity() const;
    std::size_t InUse() const;
    // The most units in use at once since the budget was made.
    std::size_t PeakInUse() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace Quorvanel::Common
