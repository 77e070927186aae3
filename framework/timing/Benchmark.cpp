#include "framework/timing/Benchmark.h"

namespace Quorvanel::Common {

std::chrono::nanoseconds Benchmark::Test(const std::function<void()>& action, int iterations) {
    // There is no collector to run first: memory is released as it goes.
    action();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i)
        action();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
}

} // namespace Quorvanel::Common
