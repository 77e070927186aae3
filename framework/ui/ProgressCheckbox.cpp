/*
 * Shows a step's state by playing clips on a ClipPlayer that is found or added on the same object.
 * SetState plays a steady clip and PlayTransition an awaited one. Both record the targeted state,
 * which tells where the checkbox is heading, not whether a clip has finished.
 */
#include "framework/ui/ProgressCheckbox.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

namespace Quorvanel::Common {

Engine::ClipPlayer* ProgressCheckbox::Player() {
    if (!clipPlayer_)
        clipPlayer_ = Engine::WeakRef<Engine::ClipPlayer>(Owner().GetOrAddComponent<Engine::ClipPlayer>());
    return clipPlayer_.Get();
}

void ProgressCheckbox::PlayFromStart(const Engine::AnimationClipPtr& clip) {
    // A missing clip leaves the current look as it is, though SetState still records the new
    // state.
    if (!clip)
        return;
    Engine::ClipPlayer* player = Player();
    player->Play(Engine::ClipTransition{clip, 0.0f, 1.0f, 0.0f});
    player->Evaluate();
}

void ProgressCheckbox::SetState(State state) {
    switch (state) {
        case State::Unavailable:
            PlayFromStart(unavailableState);
            break;
        case State::Current:
            PlayFromStart(currentState);
            break;
        case State::SuccessfullyCompleted:
            PlayFromStart(successfullyCompleted);
            break;
        default:
            Log::Exception(Engine::Exception(fmt::format(
                "{0} is not handled. Action: implement behaviour for this state", static_cast<int>(state))));
            break;
    }
    targetedState_ = state;
}

Engine::Task<void> ProgressCheckbox::PlayUnavailableBecomesCurrentTransition() {
    return PlayTransition(State::Current, unavailableBecomesCurrentTransition);
}

Engine::Task<void> ProgressCheckbox::PlayCurrentBecomesSuccessfullyCompletedTransition() {
    return PlayTransition(State::SuccessfullyCompleted, currentBecomesSuccessfullyCompletedTransition);
}

// The clip is taken by value so the coroutine holds its own pointer while suspended.
Engine::Task<void> ProgressCheckbox::PlayTransition(State state, Engine::AnimationClipPtr clip) {
    // Recorded before the wait, so the new state can be read while the clip plays, and even when
    // there is no clip.
    targetedState_ = state;
    if (!clip)
        co_return;
    Engine::ClipPlayer* player = Player();
    Engine::ClipStatePtr played = player->Play(Engine::ClipTransition{clip, 0.0f, 1.0f, 0.0f});
    player->Evaluate();
    try {
        // The checkbox may be gone when this resumes, so no member is touched afterwards.
        co_await played->WaitEnd();
    } catch (const Engine::OperationCanceledException&) {
        // Replaced, stopped or destroyed: the caller goes on.
    }
}

} // namespace Quorvanel::Common
