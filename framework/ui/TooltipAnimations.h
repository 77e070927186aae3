#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace Quorvanel::Common {

// The opening and closing of a tooltip: hidden when created, shown while opening and open, hidden again
// when its closing clip ends.
class TooltipAnimations : public Engine::Component {
public:
    enum class State { Opened = 0, Closed = 1 };

    Engine::AnimationClipPtr openingTransition;
    Engine::AnimationClipPtr closingTransition;

    State TargetedState() const { return targetedState_; }

    void Open();
    void Close();

    void Awake() override;

private:
    Engine::ClipPlayer* Player();

    State targetedState_ = State::Closed;
    Engine::WeakRef<Engine::ClipPlayer> clipPlayer_;
    Engine::ClipStatePtr closing_;
};

} // namespace Quorvanel::Common
