#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

using SubscriptionId = std::uint64_t;

// A list of callbacks. Raising works on a copy of the list, so a handler added or removed while
// the event is raised takes effect from the next raise. Main thread only.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }

    bool Unsubscribe(SubscriptionId id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == id) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args) const {
        if (handlers_.empty()) {
            return;
        }
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            handler(args...);
        }
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    // Like Invoke, but a handler that throws is reported to onError and the others still run.
    template <class OnError>
    void InvokeEach(const OnError& onError, Args... args) const {
        if (handlers_.empty()) {
            return;
        }
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            try {
                handler(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

    void Clear() { handlers_.clear(); }
    std::size_t SubscriberCount() const { return handlers_.size(); }
    bool Empty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<SubscriptionId, Handler>> handlers_;
    SubscriptionId nextId_ = 1;
};

}  // namespace Engine
