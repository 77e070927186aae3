/*
 * Keeps the callbacks of each clock in a map ordered by due point and id, so the next one to fire
 * is at the front. A second index leads from an id to its clock and due point, and both must
 * change together.
 */
#include "engine/core/TimerQueue.h"

#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"

namespace Engine {

TimerQueue::TimerId TimerQueue::Schedule(Clock clock, double due, std::function<void()> fire) {
    const TimerId id = nextId_++;
    timers_[static_cast<std::size_t>(clock)].emplace(Key{due, id}, std::move(fire));
    index_.emplace(id, std::make_pair(clock, due));
    return id;
}

bool TimerQueue::Cancel(TimerId id) {
    const auto found = index_.find(id);
    if (found == index_.end()) {
        return false;
    }
    // The map is keyed by due point first, so the id alone cannot find the entry.
    const auto [clock, due] = found->second;
    index_.erase(found);
    auto& timers = timers_[static_cast<std::size_t>(clock)];
    const auto node = timers.extract(Key{due, id});
    // The callback is destroyed here, after the queue is consistent again.
    return !node.empty();
}

bool TimerQueue::FireFirstDue(Clock clock, double now) {
    auto& timers = timers_[static_cast<std::size_t>(clock)];
    // The tolerance absorbs the rounding of frame times summed up to a due point.
    if (timers.empty() || timers.begin()->first.first > now + 1e-9) {
        return false;
    }
    // The timer leaves both structures before it runs, so its callback may schedule, cancel or
    // clear.
    auto node = timers.extract(timers.begin());
    index_.erase(node.key().second);
    try {
        node.mapped()();
    } catch (...) {
        Console::LogException(DescribeException(std::current_exception()));
    }
    return true;
}

bool TimerQueue::FireDue(double scaledTime, double unscaledTime, double frame) {
    bool firedAny = false;
    const std::array<double, 3> now{scaledTime, unscaledTime, frame};
    // The order of the array above must match the Clock enum. A callback that schedules an already
    // due timer on this clock sees it fire in this same call.
    for (std::size_t clock = 0; clock < now.size(); ++clock) {
        while (FireFirstDue(static_cast<Clock>(clock), now[clock])) {
            firedAny = true;
        }
    }
    return firedAny;
}

std::optional<double> TimerQueue::EarliestDue(Clock clock) const {
    const auto& timers = timers_[static_cast<std::size_t>(clock)];
    if (timers.empty()) {
        return std::nullopt;
    }
    return timers.begin()->first.first;
}

void TimerQueue::Clear() {
    // Keeps the callbacks alive until the index is empty too.
    auto dropped = std::move(timers_);
    timers_ = {};
    index_.clear();
}

} // namespace Engine
