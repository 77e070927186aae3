#pragma once

#include "engine/core/Application.h"

#include <functional>
#include <map>

namespace Quorvanel::Zolto {

// The state machine behind a view's animated looks: one state at a time, each with a clip of a
// fixed length. Entering a state starts its clip; Tick reports the clip's end exactly once, so a
// view waiting for a clip's end never waits forever. A try move honours the current state's
// CanExit; a forced move does not. Clips run on scaled time, as the screen's animations do.
template <typename State>
class ClipStateMachine {
public:
    using CanExit = std::function<bool(State)>;
    using Handler = std::function<void(State)>;

    ClipStateMachine(State initial, CanExit canExit) : state_(initial), canExit_(std::move(canExit)) {}

    void SetClipLength(State state, double seconds) { lengths_[state] = seconds; }
    // Runs when a state is entered (before its clip starts) and when a state's clip ends.
    void OnEnter(Handler handler) { onEnter_ = std::move(handler); }
    void OnClipEnd(Handler handler) { onClipEnd_ = std::move(handler); }

    State Current() const { return state_; }
    bool IsClipPlaying() const { return playing_; }

    bool TryGoTo(State state) {
        if (!canExit_(state_))
            return false;
        ForceGoTo(state);
        return true;
    }

    void ForceGoTo(State state) {
        state_ = state;
        playing_ = true;
        elapsed_ = 0;
        if (onEnter_)
            onEnter_(state);
        // the handler may have moved on already
        if (state_ == state && playing_ && LengthOf(state) <= 0)
            EndClip();
    }

    void Tick(double delta) {
        if (!playing_)
            return;
        elapsed_ += delta;
        if (elapsed_ >= LengthOf(state_))
            EndClip();
    }

private:
    double LengthOf(State state) const {
        auto found = lengths_.find(state);
        return found == lengths_.end() ? 0.0 : found->second;
    }

    void EndClip() {
        playing_ = false;
        if (onClipEnd_)
            onClipEnd_(state_);
    }

    State state_;
    CanExit canExit_;
    std::map<State, double> lengths_;
    Handler onEnter_;
    Handler onClipEnd_;
    bool playing_ = false;
    double elapsed_ = 0;
};

} // namespace Quorvanel::Zolto
