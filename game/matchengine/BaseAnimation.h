#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// An awaitable one-shot animation. Its wait completes when the animation marks itself completed,
// and also (neutrally) when it is destroyed first, so no caller waits forever. A completion before
// the first wait is kept: that wait completes at once.
class BaseAnimation : public Engine::Component {
public:
    // Completes at the animation's end; the object is destroyed then when asked. A second call while
    // the first still waits logs a warning and hands back the pending wait (its flag unchanged).
    Engine::Task<void> WaitAnimation(bool destroyOnCompletion);
    // Plays the animation again (the animator's "Replay" trigger) and waits for that end. Called
    // while a wait is pending, it logs a warning and hands back the pending wait.
    Engine::Task<void> ReplayAnimation(bool destroyOnCompletion);
    // The animation's end: the pending wait completes, OnAnimationCompleted is raised, and the object
    // is destroyed when the wait asked for it. Only the first end of a play counts.
    void MarkCompleted();
    bool IsCompleted() const { return completion_.IsCompleted(); }

    // Raised at the end of each play, with the animation.
    Engine::Event<BaseAnimation&>& OnAnimationCompleted() { return animationCompleted_; }

    void OnDestroy() override;

private:
    bool WaitIsPending() const { return waiting_ && !completion_.IsCompleted(); }

    Engine::TaskCompletionSource<bool> completion_;
    Engine::Task<void> pendingWait_;
    Engine::Event<BaseAnimation&> animationCompleted_;
    bool destroyOnCompletion_ = false;
    bool waiting_ = false;
};

} // namespace Quorvanel::Zolto
