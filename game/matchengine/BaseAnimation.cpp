#include "game/matchengine/BaseAnimation.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Zolto {

Engine::Task<void> BaseAnimation::WaitAnimation(bool destroyOnCompletion) {
    destroyOnCompletion_ = destroyOnCompletion;
    if (completion_.IsCompleted() && destroyOnCompletion && !Owner().IsDestroying())
        Engine::SceneObject::Destroy(&Owner());
    auto task = completion_.Task();
    co_await task;
}

void BaseAnimation::MarkCompleted() {
    if (!completion_.TrySetResult(true))
        return;
    if (destroyOnCompletion_ && !Owner().IsDestroying())
        Engine::SceneObject::Destroy(&Owner());
}

void BaseAnimation::OnDestroy() { completion_.TrySetResult(false); }

} // namespace Quorvanel::Zolto
