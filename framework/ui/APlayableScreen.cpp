/*
 * Moves a screen between None, Playing and Paused. Play and Pause wait for initialization when the
 * state is None, then for their hook, and only then change the state, so listeners hear of it
 * after the work is done. Reset returns to None, which makes the next start initialize again.
 */
#include "framework/ui/APlayableScreen.h"

namespace Quorvanel::Common {

Engine::Task<void> APlayableScreen::InitializeIfNeeded() {
    // A second caller arriving while initialization is pending finds the stored task and awaits it
    // instead of starting another.
    if (!initializationTask_)
        initializationTask_ = FirstPlayOrRestartInitialize();
    const Engine::Task<void> pending = *initializationTask_;
    co_await pending;
    initializationTask_.reset();
}

Engine::Task<bool> APlayableScreen::Play() {
    if (state_ == PlayableState::Playing)
        co_return false;
    if (state_ == PlayableState::None)
        co_await InitializeIfNeeded();
    co_await OnPlay();
    SetState(PlayableState::Playing);
    co_return true;
}

Engine::Task<bool> APlayableScreen::Pause() {
    if (state_ == PlayableState::Paused)
        co_return false;
    if (state_ == PlayableState::None)
        co_await InitializeIfNeeded();
    co_await OnPause();
    SetState(PlayableState::Paused);
    co_return true;
}

void APlayableScreen::Reset() {
    if (state_ == PlayableState::None)
        return;
    OnReset();
    SetState(PlayableState::None);
}

Engine::Task<void> APlayableScreen::ResetAndPlay() {
    Reset();
    co_await Play();
}

Engine::Task<void> APlayableScreen::ResetAndPause() {
    Reset();
    co_await Pause();
}

// The field changes before the hook and the event, so both see the new value through State().
void APlayableScreen::SetState(PlayableState state) {
    if (state == state_)
        return;
    state_ = state;
    OnPlayableStateUpdated(state);
    stateUpdated_.Invoke(*this);
}

} // namespace Quorvanel::Common
