#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// The rotating shine behind the VIP chest: it appears then turns slowly, or disappears then stays
// hidden; starting one sequence stops the other.
class ShineRotating : public Engine::Component {
public:
    Engine::AnimationClipPtr appearingAnimationClip;
    Engine::AnimationClipPtr disappearingAnimationClip;
    Engine::AnimationClipPtr hiddenAnimationClip;
    Engine::AnimationClipPtr slowRotationAnimationClip;

    // The four built-in clips: appear 0.4 s, disappear 0.3 s, hidden, a turn in 12 s (looping).
    void UseDefaultClips();
    bool IsHidden() const { return isHidden_; }

    void Awake() override;
    void Start() override;
    void AppearAndPlaySlowRotationAnimation();
    void Disappear();

private:
    [[nodiscard]] Engine::Task<void> PlayThen(Engine::AnimationClipPtr first, Engine::AnimationClipPtr then,
                                              Engine::CancellationToken token);

    Engine::ClipPlayer* player_ = nullptr;
    bool isHidden_ = true;
    Engine::CancellationTokenSource sequence_;
};

} // namespace Quorvanel::Zolto
