#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace Engine {

// Calls due at a point of one of the application clocks (scaled time, unscaled time, frame
// count). Fired from the frame loop's drain, in due order, ties in scheduling order.
class TimerQueue {
public:
    using TimerId = std::uint64_t;
    enum class Clock { Scaled, Unscaled, Frame };

    TimerId Schedule(Clock clock, double due, std::function<void()> fire);
    bool Cancel(TimerId id);

    // Fires every timer whose due point the clocks have reached; returns whether any fired.
    bool FireDue(double scaledTime, double unscaledTime, double frame);

    void Clear();
    std::size_t Count() const { return index_.size(); }
    // The earliest due point of a clock's timers; none without any.
    std::optional<double> EarliestDue(Clock clock) const;

private:
    using Key = std::pair<double, TimerId>;
    bool FireFirstDue(Clock clock, double now);

    std::array<std::map<Key, std::function<void()>>, 3> timers_;
    std::unordered_map<TimerId, std::pair<Clock, double>> index_;
    TimerId nextId_ = 1;
};

} // namespace Engine
