#pragma once

#include "engine/core/Event.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// An event whose handlers are called one by one with their failures collected, so one failing
// handler cannot keep the others (or the save around them) from running.
class SaveEvent {
public:
    using Handler = std::function<void()>;

    Engine::SubscriptionId Subscribe(Handler handler) {
        const Engine::SubscriptionId id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }

    bool Unsubscribe(Engine::SubscriptionId id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == id) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }

    // Calls every handler in subscription order on a copy of the list; returns the failures.
    std::vector<std::exception_ptr> InvokeEach() const {
        std::vector<std::exception_ptr> failures;
        const auto snapshot = handlers_;
        for (const auto& [id, handler] : snapshot) {
            try {
                handler();
            } catch (...) {
                failures.push_back(std::current_exception());
            }
        }
        return failures;
    }

    void Clear() { handlers_.clear(); }
    std::size_t SubscriberCount() const { return handlers_.size(); }

private:
    std::vector<std::pair<Engine::SubscriptionId, Handler>> handlers_;
    Engine::SubscriptionId nextId_ = 1;
};

} // namespace Quorvanel::Common
