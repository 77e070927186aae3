#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace Engine {
class ClipPlayer;
}

namespace Quorvanel::Zolto {

// The animated holder of a stage's reward: locked until its stage is completed, then unlocked.
class EventStageRewardAnim : public Engine::Component {
public:
    enum class State { Locked = 0, Unlocked = 1 };

    Engine::AnimationClipPtr lockedState;
    Engine::AnimationClipPtr becomingLockedTransition;
    Engine::AnimationClipPtr becomingUnlockedTransition;

    State TargetedState() const { return targetedState_; }
    void SetTargetedState(State state) { targetedState_ = state; }

    // Complete when the clip has played to its end, or at once without a clip or once the holder is gone.
    [[nodiscard]] Engine::Task<void> PlayBecomingUnlockedAnim();
    [[nodiscard]] Engine::Task<void> PlayBecomingLockedAnim();
    void SetLockedState();

private:
    Engine::ClipPlayer* Player();
    Engine::Task<void> PlayToEnd(Engine::AnimationClipPtr clip);

    State targetedState_ = State::Locked;
    Engine::WeakRef<Engine::ClipPlayer> clipPlayer_;
};

} // namespace Quorvanel::Zolto
