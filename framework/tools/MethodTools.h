#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace Quorvanel::Common {

class MethodTools {
public:
    // A wrapper that collapses a burst of calls into one: every call cancels the wait started by
    // the previous one and starts a new wait of the given length; the action runs on the main
    // thread once a wait ends uncancelled. Waits are tied to the application's play token and run on
    // unscaled time, so a time scale of 0 cannot hold the action back.
    static std::function<void()> Debounce(std::function<void()> action, int milliseconds);

    // The same for an action taking an argument: it runs with the argument of the latest call.
    template <typename T>
    static std::function<void(T)> Debounce(std::function<void(T)> action, int milliseconds) {
        auto latest = std::make_shared<std::optional<T>>();
        auto run = Debounce(std::function<void()>([action = std::move(action), latest] { action(**latest); }),
                            milliseconds);
        return [run = std::move(run), latest](T value) {
            *latest = std::move(value);
            run();
        };
    }
};

} // namespace Quorvanel::Common
