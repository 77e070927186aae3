/*
 * Plays a hint on whichever control the object belongs to: a die locker among its parents, else a
 * roll button on the object itself, else the bound animator. Play and Stop both look the control
 * up first, so they work before Start has run. While the hint plays, Update keeps a die or button
 * in its hint state, or swells and shrinks the object when the animator is used.
 */
#include "game/tutorial/HintAnimationPlayer.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "game/matchengine/DieLocker.h"
#include "game/matchengine/RollButton.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Quorvanel::Zolto {

void HintAnimationPlayer::Start() { FindControl(); }

void HintAnimationPlayer::FindControl() {
    if (found_)
        return;
    dieLocker = Engine::WeakRef<DieLocker>(GetComponentInParent<DieLocker>(true));
    if (dieLocker.Get() == nullptr)
        rollButton = Engine::WeakRef<RollButton>(Owner().GetComponent<RollButton>());
    // Set only after this check, found_ stays false on failure, so each later Play or Stop
    // searches again and throws again.
    if (dieLocker.Get() == nullptr && rollButton.Get() == nullptr && animator.Get() == nullptr) {
        throw std::runtime_error("There is no animator serialized on " + Owner().Name() +
                                 ", please serialize one");
    }
    found_ = true;
}

// A bound animator is left alone as soon as a die locker or roll button is there.
bool HintAnimationPlayer::DrivesAnimator() const {
    return animator.Get() != nullptr && dieLocker.Get() == nullptr && rollButton.Get() == nullptr;
}

void HintAnimationPlayer::Play() {
    // a hint asked for before the first frame still finds its control
    FindControl();
    playing_ = true;
    if (DrivesAnimator()) {
        animator->SetBool(HINT_BOOL, true);
        // A second Play during a pulse must not take the swollen scale as the resting one, so the
        // scale is recorded only when a pulse begins.
        if (!pulsing_) {
            restScale_ = Owner().Transform().LocalScale();
            pulseSeconds_ = 0;
            pulsing_ = true;
        }
    }
    EnterHint();
}

void HintAnimationPlayer::Update() {
    if (!playing_)
        return;
    // Asked for on each frame, because the move is only a try and the control may have left the
    // hint since.
    EnterHint();
    if (!pulsing_)
        return;
    pulseSeconds_ += Engine::Application::Instance().UnscaledDeltaTime();
    // The wave runs from 0 to 1 and back twice a second: 0 at the start, 1 after 0.25 seconds, 0
    // again after 0.5. The scale therefore never drops below the resting one.
    const float wave = 0.5f * (1.0f - static_cast<float>(std::cos(pulseSeconds_ * 4.0 * M_PI)));
    Owner().Transform().SetLocalScale(restScale_ * (1.0f + PULSE_SCALE * wave));
}

void HintAnimationPlayer::EndPulse() {
    if (!pulsing_)
        return;
    pulsing_ = false;
    Owner().Transform().SetLocalScale(restScale_);
}

// Only drops the flag; unlike EndPulse it leaves the transform alone while the object is being
// destroyed.
void HintAnimationPlayer::OnDestroy() { pulsing_ = false; }

void HintAnimationPlayer::EnterHint() {
    if (auto* die = dieLocker.Get()) {
        if (die->CurrentState() != DiceButtonState::Hint)
            die->TryToGoToAnimationState(DiceButtonState::Hint);
    } else if (auto* roll = rollButton.Get()) {
        if (roll->CurrentState() != RollButtonState::Hint)
            roll->TryToGoToAnimationState(RollButtonState::Hint);
    }
}

void HintAnimationPlayer::Stop() {
    FindControl();
    // Without this the next Update would put the control back into its hint state.
    playing_ = false;
    // the hint state cannot be left by a try move, so leaving it is forced
    if (auto* die = dieLocker.Get()) {
        // A control that has already moved on to another state is not forced back to idle.
        if (die->CurrentState() == DiceButtonState::Hint)
            die->ForceGoToAnimationState(die->IdleState());
    } else if (auto* roll = rollButton.Get()) {
        if (roll->CurrentState() == RollButtonState::Hint)
            roll->ForceGoToAnimationState(roll->IdleState());
    } else if (auto* bound = animator.Get()) {
        bound->SetBool(HINT_BOOL, false);
        EndPulse();
    }
}

} // namespace Quorvanel::Zolto
