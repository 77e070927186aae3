/*
 * Animates its own object through one ClipPlayer, by scale and by rotation. Awake fetches the
 * player and Start plays the hidden clip; after that the two public calls flip isHidden_, replace
 * the cancellation source and start PlayThen, which plays a transition and then the clip to rest
 * in. A call that asks for the state already held does nothing.
 */
#include "game/store/ShineRotating.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Exceptions.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

Engine::AnimationClipPtr ScaleClip(const char* name, float length, float from, float to) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length);
    const auto curve = Engine::AnimationCurve::Linear(0.0f, from, length, to);
    clip->AddCurve("", "localScale.x", curve);
    clip->AddCurve("", "localScale.y", curve);
    return clip;
}

} // namespace

void ShineRotating::UseDefaultClips() {
    appearingAnimationClip = ScaleClip("Appearing", 0.4f, 0.0f, 1.0f);
    disappearingAnimationClip = ScaleClip("Disappearing", 0.3f, 1.0f, 0.0f);
    hiddenAnimationClip = ScaleClip("Hidden", 0.0f, 0.0f, 0.0f);
    auto rotation = std::make_shared<Engine::AnimationClip>("SlowRotation", 12.0f, true);
    // Going from 0 to -360 degrees in 12 s is 30 degrees a second, and both ends are the same
    // angle, so the loop has no jump.
    rotation->AddCurve("", "localEulerAngles.z", Engine::AnimationCurve::Linear(0.0f, 0.0f, 12.0f, -360.0f));
    slowRotationAnimationClip = rotation;
}

void ShineRotating::Awake() { player_ = Owner().GetOrAddComponent<Engine::ClipPlayer>(); }

void ShineRotating::Start() {
    if (hiddenAnimationClip)
        player_->Play(hiddenAnimationClip);
}

void ShineRotating::AppearAndPlaySlowRotationAnimation() {
    if (!isHidden_)
        return;
    sequence_.Cancel();
    // A cancelled source stays cancelled, so the new sequence needs its own.
    sequence_ = Engine::CancellationTokenSource();
    isHidden_ = false;
    PlayThen(appearingAnimationClip, slowRotationAnimationClip, sequence_.Token()).Forget();
}

void ShineRotating::Disappear() {
    if (isHidden_)
        return;
    sequence_.Cancel();
    sequence_ = Engine::CancellationTokenSource();
    isHidden_ = true;
    PlayThen(disappearingAnimationClip, hiddenAnimationClip, sequence_.Token()).Forget();
}

Engine::Task<void> ShineRotating::PlayThen(Engine::AnimationClipPtr first, Engine::AnimationClipPtr then,
                                           Engine::CancellationToken token) {
    // Taken before the wait, because the component may be gone after it.
    const Engine::CancellationToken alive = AliveToken();
    Engine::ClipPlayer* player = player_;
    if (player == nullptr || !first)
        co_return;
    try {
        auto end = player->Play(first)->WaitEnd();
        co_await end;
    } catch (const Engine::OperationCanceledException&) {
        co_return; // replaced by the other sequence, or the shine was destroyed
    }
    // The first clip can also end normally after a cancellation, and playing the second one then
    // would replace the newer sequence's clip.
    if (token.IsCancellationRequested() || alive.IsCancellationRequested() || !then)
        co_return;
    player->Play(then);
}

} // namespace Quorvanel::Zolto
