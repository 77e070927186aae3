#pragma once

#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// An awaitable one-shot animation. Its wait completes when the animation marks itself completed,
// and also (neutrally) when it is destroyed first, so no caller waits forever.
class BaseAnimation : public Engine::Component {
public:
    // Completes at the animation's end; the object is destroyed then when asked.
    Engine::Task<void> WaitAnimation(bool destroyOnCompletion);
    void MarkCompleted();
    bool IsCompleted() const { return completion_.IsCompleted(); }

    void OnDestroy() override;

private:
    Engine::TaskCompletionSource<bool> completion_;
    bool destroyOnCompletion_ = false;
};

} // namespace Quorvanel::Zolto
