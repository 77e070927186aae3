/*
 * Turns a one-shot completion source into waits that callers can share: starting a wait stores the
 * destroy flag and the task, and MarkCompleted or OnDestroy later settles the source.
 */
#include "game/matchengine/BaseAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

namespace {

// Drops the bool, so a wait ended by destruction looks the same to the caller as one ended by
// MarkCompleted.
Engine::Task<void> Await(Engine::Task<bool> completion) { co_await completion; }

} // namespace

Engine::Task<void> BaseAnimation::WaitAnimation(bool destroyOnCompletion) {
    if (WaitIsPending()) {
        Common::Log::Warning("You're call WaitAnimation twice. Action: ensure you call it only one time");
        return pendingWait_;
    }
    destroyOnCompletion_ = destroyOnCompletion;
    waiting_ = true;
    // The end came before this wait handed over its flag, so the destruction is requested here;
    // MarkCompleted will not get past its first test again for this play.
    if (completion_.IsCompleted() && destroyOnCompletion && !Owner().IsDestroying())
        Engine::SceneObject::Destroy(&Owner());
    pendingWait_ = Await(completion_.Task());
    return pendingWait_;
}

Engine::Task<void> BaseAnimation::ReplayAnimation(bool destroyOnCompletion) {
    if (WaitIsPending()) {
        Common::Log::Warning(
            "You're call WaitAnimation Replay before the end of previous animation. Action: ensure you call "
            "it "
            "when the preivous one is done");
        return pendingWait_;
    }
    if (auto* animator = Owner().GetComponent<Engine::Animator>())
        animator->SetTrigger("Replay");
    // A source can be completed only once, so each replay needs a new one before its task is
    // taken.
    completion_ = Engine::TaskCompletionSource<bool>();
    destroyOnCompletion_ = destroyOnCompletion;
    waiting_ = true;
    pendingWait_ = Await(completion_.Task());
    return pendingWait_;
}

void BaseAnimation::MarkCompleted() {
    if (!completion_.TrySetResult(true))
        return;
    animationCompleted_.Invoke(*this);
    if (destroyOnCompletion_ && !Owner().IsDestroying())
        Engine::SceneObject::Destroy(&Owner());
}

void BaseAnimation::OnDestroy() {
    completion_.TrySetResult(false);
    animationCompleted_.Clear();
}

} // namespace Quorvanel::Zolto
