#pragma once

#include "engine/core/Application.h"

#include <functional>

namespace Engine {

// Keeps one handler subscribed to an application event across Application::ResetForTests, which
// clears every callback: once the event dropped the handler, the next Ensure subscribes again and
// reports the reset.
class FrameHook {
public:
    // Returns true when this call (re)subscribed after a reset dropped an earlier subscription.
    bool Ensure(EventSource<>& event, std::function<void()> handler) {
        if (subscription_.Connected())
            return false;
        const bool wasHooked = everHooked_;
        everHooked_ = true;
        subscription_ = event.Subscribe(std::move(handler));
        return wasHooked;
    }

    bool IsHooked() const { return subscription_.Connected(); }

private:
    Subscription subscription_;
    bool everHooked_ = false;
};

} // namespace Engine
