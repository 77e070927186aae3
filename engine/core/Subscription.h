#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

using SubscriptionId = std::uint64_t;

namespace Detail {

// What a subscription ends: the shared handler list of an event.
class SubscriptionTarget {
public:
    virtual ~SubscriptionTarget() = default;
    virtual void Disconnect(SubscriptionId id) = 0;
    virtual bool IsConnected(SubscriptionId id) const = 0;
};

} // namespace Detail

// The owner of one connection to an event. Destroying or resetting it ends the connection: once Reset()
// or the destructor has returned, the handler is not called again, not even later in a raise already
// under way. The event may be destroyed first; the subscription then does nothing. Move-only, main
// thread only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::SubscriptionTarget> target, SubscriptionId id)
        : target_(std::move(target)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : target_(std::exchange(other.target_, {})), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            target_ = std::exchange(other.target_, {});
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Ends the connection now; a second call does nothing.
    void Reset() {
        if (auto target = std::exchange(target_, {}).lock()) {
            target->Disconnect(std::exchange(id_, 0));
        }
        id_ = 0;
    }

    // Gives the connection up to the event: the handler stays for the event's whole life (or until the
    // event is cleared). Write it at the call site of a deliberate forever-connection.
    void Release() {
        target_.reset();
        id_ = 0;
    }

    // True while the handler is still on a living event through this subscription.
    bool Connected() const {
        const auto target = target_.lock();
        return target && target->IsConnected(id_);
    }

private:
    std::weak_ptr<Detail::SubscriptionTarget> target_;
    SubscriptionId id_ = 0;
};

} // namespace Engine
