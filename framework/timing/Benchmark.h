#pragma once

#include <chrono>
#include <functional>

namespace Quorvanel::Common {

// Times an action for development use.
class Benchmark {
public:
    // Runs the action once unmeasured (warming caches), then `iterations` times under a high-resolution
    // clock, and returns the time of those runs.
    static std::chrono::nanoseconds Test(const std::function<void()>& action, int iterations);
};

} // namespace Quorvanel::Common
