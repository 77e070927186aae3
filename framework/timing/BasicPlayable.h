#pragma once

#include "framework/timing/IPlayable.h"

namespace Quorvanel::Common {

// The synchronous state machine shared by the plain playable and the playable behaviour: Base is the class
// the playable also is (nothing, or an engine component).
template <class Base>
class BasicPlayable : public Base, public IPlayable {
public:
    bool IsPlaying() const override { return state_ == PlayableState::Playing; }
    bool IsStopped() const override { return state_ == PlayableState::Paused; }
    PlayableState State() const override { return state_; }
    IPlayableEventHandler& StateUpdated() override { return stateUpdated_; }

    // From None, Initialize runs first; a hook that sets the state itself raises no second event.
    bool Play() override { return Enter(PlayableState::Playing, &BasicPlayable::OnPlay); }
    bool Pause() override { return Enter(PlayableState::Paused, &BasicPlayable::OnPause); }

    void Reset() override {
        if (state_ == PlayableState::None)
            return;
        OnReset();
        SetState(PlayableState::None);
    }

    // Initialize runs again after the reset.
    void ResetAndPlay() override {
        Reset();
        Play();
    }
    void ResetAndPause() override {
        Reset();
        Pause();
    }

protected:
    // Stores a different state and raises StateUpdated; an equal state does nothing.
    void SetState(PlayableState state) {
        if (state_ == state)
            return;
        state_ = state;
        stateUpdated_.Invoke(*this);
    }

    // Runs at the first Play or Pause after creation and after every reset.
    virtual void Initialize() = 0;
    virtual void OnPlay() {}
    virtual void OnPause() {}
    virtual void OnReset() {}

    // Drops every StateUpdated subscriber.
    void DropStateSubscribers() { stateUpdated_.Clear(); }

private:
    bool Enter(PlayableState target, void (BasicPlayable::*hook)()) {
        if (state_ == target)
            return false;
        if (state_ == PlayableState::None)
            Initialize();
        (this->*hook)();
        SetState(target);
        return true;
    }

    PlayableState state_ = PlayableState::None;
    Engine::Event<IPlayable&> stateUpdated_;
};

} // namespace Quorvanel::Common
