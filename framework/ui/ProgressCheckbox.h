#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace Engine {
class ClipPlayer;
}

namespace Quorvanel::Common {

// One step of a progress row (a game of a round, a threshold, a stage): unavailable, current or done,
// each a clip of the template, with awaitable transitions between them. A transition's last frame is the
// look it leaves; the steady clip is not played after it.
class ProgressCheckbox : public Engine::Component {
public:
    enum class State { Unavailable = 0, Current = 1, SuccessfullyCompleted = 2 };

    Engine::AnimationClipPtr unavailableState;
    Engine::AnimationClipPtr unavailableBecomesCurrentTransition;
    Engine::AnimationClipPtr currentState;
    Engine::AnimationClipPtr currentBecomesSuccessfullyCompletedTransition;
    Engine::AnimationClipPtr successfullyCompleted;

    State TargetedState() const { return targetedState_; }

    // Jumps to the state's look; a value outside the three states is logged and only recorded.
    void SetState(State state);
    // Complete when the transition clip has played to its end, or at once when it is interrupted or the
    // checkbox goes away, so no caller waits forever.
    [[nodiscard]] Engine::Task<void> PlayUnavailableBecomesCurrentTransition();
    [[nodiscard]] Engine::Task<void> PlayCurrentBecomesSuccessfullyCompletedTransition();

private:
    Engine::ClipPlayer* Player();
    void PlayFromStart(const Engine::AnimationClipPtr& clip);
    Engine::Task<void> PlayTransition(State state, Engine::AnimationClipPtr clip);

    State targetedState_ = State::Unavailable;
    Engine::WeakRef<Engine::ClipPlayer> clipPlayer_;
};

} // namespace Quorvanel::Common
