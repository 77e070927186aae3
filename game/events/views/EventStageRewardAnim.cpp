/*
 * Plays the clips of a reward holder and lets callers await the end of the two transitions. Both
 * transitions record the targeted state before playing, so TargetedState tells the goal while the
 * clip is still running, and also when no clip plays.
 */
#include "game/events/views/EventStageRewardAnim.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Zolto {

Engine::ClipPlayer* EventStageRewardAnim::Player() {
    // Fetched on first use and again if the reference has gone empty.
    if (!clipPlayer_.Get())
        clipPlayer_ = Engine::WeakRef<Engine::ClipPlayer>(Owner().GetOrAddComponent<Engine::ClipPlayer>());
    return clipPlayer_.Get();
}

Engine::Task<void> EventStageRewardAnim::PlayToEnd(Engine::AnimationClipPtr clip) {
    // With no clip or an inactive holder the task completes at once, so an awaiting caller is not
    // held up.
    if (!clip || !Owner().ActiveInHierarchy())
        co_return;
    Engine::ClipStatePtr state = Player()->Play(std::move(clip));
    if (!state)
        co_return;
    try {
        co_await state->WaitEnd();
    } catch (const Engine::OperationCanceledException&) {
        // Interrupted by another clip or the holder's destruction: the caller goes on.
    }
}

Engine::Task<void> EventStageRewardAnim::PlayBecomingUnlockedAnim() {
    targetedState_ = State::Unlocked;
    return PlayToEnd(becomingUnlockedTransition);
}

Engine::Task<void> EventStageRewardAnim::PlayBecomingLockedAnim() {
    targetedState_ = State::Locked;
    return PlayToEnd(becomingLockedTransition);
}

void EventStageRewardAnim::SetLockedState() {
    targetedState_ = State::Locked;
    if (lockedState)
        Player()->Play(lockedState);
}

} // namespace Quorvanel::Zolto
