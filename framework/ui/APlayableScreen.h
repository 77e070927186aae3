/*
 * Joins BaseScreen to the asynchronous playable interface: the public calls run the state changes,
 * and derived screens supply the work through protected hooks.
 */
#pragma once

#include "engine/core/Task.h"
#include "framework/timing/IPlayableAsync.h"
#include "framework/ui/BaseScreen.h"

#include <optional>

namespace Quorvanel::Common {

// A screen that is also an asynchronous playable: the first play (or pause) after a reset runs
// FirstPlayOrRestartInitialize once.
class APlayableScreen : public BaseScreen, public IPlayableAsync {
public:
    PlayableState State() const override { return state_; }
    IPlayableAsyncEventHandler& StateUpdated() override { return stateUpdated_; }
    Engine::Task<bool> Play() override;
    Engine::Task<bool> Pause() override;
    Engine::Task<void> ResetAndPlay() override;
    Engine::Task<void> ResetAndPause() override;
    void Reset() override;

protected:
    // Play or Pause awaits this whenever the state is None, before OnPlay or OnPause.
    virtual Engine::Task<void> FirstPlayOrRestartInitialize() = 0;
    // Called after the state has changed and before the StateUpdated event.
    virtual void OnPlayableStateUpdated(PlayableState) {}
    virtual Engine::Task<void> OnPlay() { return Engine::Task<void>::CompletedTask(); }
    virtual Engine::Task<void> OnPause() { return Engine::Task<void>::CompletedTask(); }
    // Runs while State() still gives the old value, and not at all when that value is None.
    virtual void OnReset() {}

private:
    Engine::Task<void> InitializeIfNeeded();
    void SetState(PlayableState state);

    PlayableState state_ = PlayableState::None;
    Engine::Event<IPlayableAsync&> stateUpdated_;
    // Shared by callers that arrive during one initialization, and emptied after it succeeds.
    std::optional<Engine::Task<void>> initializationTask_;
};

} // namespace Quorvanel::Common
