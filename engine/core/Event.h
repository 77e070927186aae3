#pragma once

#include "engine/core/Subscription.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {

// The handler list of one event, shared with the subscriptions (weakly) so either side may go first.
template <class... Args>
class EventHandlers final : public SubscriptionTarget {
public:
    using Handler = std::function<void(Args...)>;
    struct Slot {
        SubscriptionId id;
        Handler handler;
        bool connected = true;
    };

    SubscriptionId Add(Handler handler) {
        const SubscriptionId id = nextId_++;
        slots_.push_back(std::make_shared<Slot>(Slot{id, std::move(handler)}));
        return id;
    }

    void Disconnect(SubscriptionId id) override {
        const auto it =
            std::find_if(slots_.begin(), slots_.end(), [id](const auto& slot) { return slot->id == id; });
        if (it != slots_.end()) {
            (*it)->connected = false;
            slots_.erase(it);
        }
    }

    bool IsConnected(SubscriptionId id) const override {
        return std::any_of(slots_.begin(), slots_.end(), [id](const auto& slot) { return slot->id == id; });
    }

    void Clear() {
        for (const auto& slot : slots_) {
            slot->connected = false;
        }
        slots_.clear();
    }

    // Calls the handlers subscribed when the raise began, skipping those disconnected since.
    template <class Call>
    void Raise(const Call& call) const {
        const auto snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->connected) {
                call(slot->handler);
            }
        }
    }

    std::size_t Count() const { return slots_.size(); }

private:
    std::vector<std::shared_ptr<Slot>> slots_;
    SubscriptionId nextId_ = 1;
};

} // namespace Detail

// The subscribe-only face of an event: everyone may subscribe, only the owner (who holds the
// Event) raises. Owners keep the Event private and hand this out.
// Raising works on a snapshot of the list: a handler added while the event is raised counts from the next
// raise; a handler whose subscription ends while the event is raised is not called again, not even later
// in that raise. Main thread only.
template <class... Args>
class EventSource {
public:
    using Handler = std::function<void(Args...)>;

    // The handler stays connected while the returned subscription lives (or until Release()).
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!handlers_) {
            handlers_ = std::make_shared<Detail::EventHandlers<Args...>>();
        }
        const SubscriptionId id = handlers_->Add(std::move(handler));
        return Subscription(handlers_, id);
    }

    std::size_t SubscriberCount() const { return handlers_ ? handlers_->Count() : 0; }
    bool Empty() const { return SubscriberCount() == 0; }

protected:
    EventSource() = default;
    // Subscriptions belong to one event: a copy starts with none, and assigning over an event ends
    // its own (a moved event takes the source's along).
    EventSource(const EventSource&) noexcept {}
    EventSource& operator=(const EventSource& other) noexcept {
        if (this != &other) {
            DisconnectAll();
            handlers_.reset();
        }
        return *this;
    }
    EventSource(EventSource&& other) noexcept : handlers_(std::exchange(other.handlers_, {})) {}
    EventSource& operator=(EventSource&& other) noexcept {
        if (this != &other) {
            DisconnectAll();
            handlers_ = std::exchange(other.handlers_, {});
        }
        return *this;
    }
    ~EventSource() { DisconnectAll(); }

    void DisconnectAll() {
        if (handlers_) {
            handlers_->Clear();
        }
    }

    template <class Call>
    void Raise(const Call& call) const {
        if (!handlers_ || handlers_->Count() == 0) {
            return;
        }
        // Held for the raise: a handler may destroy the event's owner.
        const auto handlers = handlers_;
        handlers->Raise(call);
    }

private:
    std::shared_ptr<Detail::EventHandlers<Args...>> handlers_;
};

// An event its owner raises. Copies start without subscriptions (see EventSource), so an owner that
// is a value type (a settings asset) stays copyable.
template <class... Args>
class Event : public EventSource<Args...> {
public:
    Event() = default;
    Event(const Event&) noexcept = default;
    Event(Event&&) noexcept = default;
    Event& operator=(const Event&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    void Invoke(Args... args) const {
        this->Raise([&](const auto& handler) { handler(args...); });
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    // Like Invoke, but a handler that throws is reported to onError and the others still run.
    template <class OnError>
    void InvokeEach(const OnError& onError, Args... args) const {
        this->Raise([&](const auto& handler) {
            try {
                handler(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        });
    }

    // Disconnects every handler; their subscriptions then do nothing.
    void Clear() { this->DisconnectAll(); }
};

} // namespace Engine
