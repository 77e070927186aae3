#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Relays the application's pause, focus and quit notifications. Subscribing creates the hidden
// relay object "ApplicationUtils" (kept across scenes) when there is none.
class ApplicationUtils : public Engine::Component {
public:
    [[nodiscard]] static Engine::Subscription SubscribePauseUpdated(std::function<void(bool)> handler);
    [[nodiscard]] static Engine::Subscription SubscribeFocusUpdated(std::function<void(bool)> handler);
    [[nodiscard]] static Engine::Subscription SubscribeQuit(std::function<void()> handler);
    static bool HasRelay();
    static void ResetForTests();

    void OnApplicationPause(bool paused) override { pauseUpdated_.Invoke(paused); }
    void OnApplicationFocus(bool focused) override { focusUpdated_.Invoke(focused); }
    void OnApplicationQuit() override { quit_.Invoke(); }

private:
    static void EnsureRelay();

    static inline Engine::Event<bool> pauseUpdated_;
    static inline Engine::Event<bool> focusUpdated_;
    static inline Engine::Event<> quit_;
};

} // namespace Quorvanel::Common
