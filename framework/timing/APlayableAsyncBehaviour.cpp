/*
 * Drives the asynchronous state changes: Play and Pause share Enter, which awaits initialization
 * when the state is None, then the matching hook, and only then stores the state and raises the
 * event. Reset goes back to None, so the next Enter initializes again.
 */
#include "framework/timing/APlayableAsyncBehaviour.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/WeakRef.h"

namespace Quorvanel::Common {
namespace {

void RequireAlive(const Engine::WeakRef<APlayableAsyncBehaviour>& self) {
    if (!self)
        throw Engine::OperationCanceledException();
}

} // namespace

Engine::Task<bool> APlayableAsyncBehaviour::Play() { return Enter(PlayableState::Playing, true); }

Engine::Task<bool> APlayableAsyncBehaviour::Pause() { return Enter(PlayableState::Paused, false); }

Engine::Task<bool> APlayableAsyncBehaviour::Enter(PlayableState target, bool playing) {
    if (state_ == target)
        co_return false;
    // Each wait can outlive this object, so members may be touched only after the weak reference
    // has been checked again.
    const Engine::WeakRef<APlayableAsyncBehaviour> self(this);
    if (state_ == PlayableState::None) {
        if (!initializationTask_)
            initializationTask_ = FirstPlayOrRestartInitialize();
        // A copy is awaited because another waiting call may reset the member first.
        const Engine::Task<void> initialization = *initializationTask_;
        co_await initialization;
        RequireAlive(self);
        initializationTask_.reset();
    }
    // Named, not a temporary of the await expression: the compiler mishandles conditional temporaries there.
    const Engine::Task<void> hook = playing ? OnPlay() : OnPause();
    co_await hook;
    RequireAlive(self);
    SetState(target);
    // Also true when a concurrent call has already set the target; SetState then raises nothing.
    co_return true;
}

Engine::Task<void> APlayableAsyncBehaviour::ResetAndPlay() {
    Reset();
    const Engine::Task<bool> play = Play();
    co_await play;
}

Engine::Task<void> APlayableAsyncBehaviour::ResetAndPause() {
    Reset();
    const Engine::Task<bool> pause = Pause();
    co_await pause;
}

void APlayableAsyncBehaviour::Reset() {
    if (state_ == PlayableState::None)
        return;
    OnReset();
    SetState(PlayableState::None);
}

void APlayableAsyncBehaviour::SetState(PlayableState state) {
    if (state_ == state)
        return;
    state_ = state;
    stateUpdated_.Invoke(*this);
}

} // namespace Quorvanel::Common
