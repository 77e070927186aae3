#pragma once

#include <functional>
#include <memory>

#include "engine/core/Application.h"

namespace Engine {

// Keeps one handler subscribed to an application event across Application::ResetForTests, which
// clears every callback: the handler carries a guard whose destruction (when the event drops the
// handler) marks the hook as gone, so the next Ensure subscribes again and reports the reset.
class FrameHook {
public:
    // Returns true when this call (re)subscribed after a reset dropped an earlier subscription.
    bool Ensure(Event<>& event, std::function<void()> handler) {
        if (*alive_) return false;
        const bool wasHooked = everHooked_;
        everHooked_ = true;
        *alive_ = true;
        auto guard = std::shared_ptr<void>(nullptr, [flag = alive_](void*) { *flag = false; });
        event.Subscribe([guard, handler = std::move(handler)] { handler(); });
        return wasHooked;
    }

    bool IsHooked() const { return *alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(false);
    bool everHooked_ = false;
};

} // namespace Engine
