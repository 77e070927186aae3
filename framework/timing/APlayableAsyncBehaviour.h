#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "framework/timing/IPlayableAsync.h"

#include <optional>

namespace Quorvanel::Common {

// A behaviour whose Play and Pause first await its initialization and then its own hooks. Calls made while
// the initialization runs await the same initialization; only the first to finish raises the event. A failed
// initialization is kept, so every later Play or Pause from None fails with the same error. A behaviour
// destroyed during a wait ends the call with OperationCanceledException.
class APlayableAsyncBehaviour : public Engine::Component, public IPlayableAsync {
public:
    PlayableState State() const override { return state_; }
    IPlayableAsyncEventHandler& StateUpdated() override { return stateUpdated_; }

    Engine::Task<bool> Play() override;
    Engine::Task<bool> Pause() override;
    Engine::Task<void> ResetAndPlay() override;
    Engine::Task<void> ResetAndPause() override;
    void Reset() override;

    void OnDestroy() override { stateUpdated_.Clear(); }

protected:
    void SetState(PlayableState state);

    // Runs at the first Play or Pause after creation and after every reset.
    virtual Engine::Task<void> FirstPlayOrRestartInitialize() = 0;
    virtual Engine::Task<void> OnPlay() { return Engine::Task<void>::CompletedTask(); }
    virtual Engine::Task<void> OnPause() { return Engine::Task<void>::CompletedTask(); }
    virtual void OnReset() {}

private:
    Engine::Task<bool> Enter(PlayableState target, bool playing);

    PlayableState state_ = PlayableState::None;
    Engine::Event<IPlayableAsync&> stateUpdated_;
    std::optional<Engine::Task<void>> initializationTask_;
};

} // namespace Quorvanel::Common
