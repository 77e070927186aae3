#include "game/tutorial/HintAnimationPlayer.h"

#include "engine/scene/SceneObject.h"
#include "game/matchengine/DieLocker.h"
#include "game/matchengine/RollButton.h"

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
    if (dieLocker.Get() == nullptr && rollButton.Get() == nullptr && animator.Get() == nullptr) {
        throw std::runtime_error("There is no animator serialized on " + Owner().Name() +
                                 ", please serialize one");
    }
    found_ = true;
}

void HintAnimationPlayer::Play() {
    // a hint asked for before the first frame still finds its control
    FindControl();
    playing_ = true;
    if (auto* bound = animator.Get();
        bound != nullptr && dieLocker.Get() == nullptr && rollButton.Get() == nullptr)
        bound->SetBool(HINT_BOOL, true);
    EnterHint();
}

void HintAnimationPlayer::Update() {
    if (playing_)
        EnterHint();
}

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
    playing_ = false;
    // the hint state cannot be left by a try move, so leaving it is forced
    if (auto* die = dieLocker.Get()) {
        if (die->CurrentState() == DiceButtonState::Hint)
            die->ForceGoToAnimationState(die->IdleState());
    } else if (auto* roll = rollButton.Get()) {
        if (roll->CurrentState() == RollButtonState::Hint)
            roll->ForceGoToAnimationState(roll->IdleState());
    } else if (auto* bound = animator.Get()) {
        bound->SetBool(HINT_BOOL, false);
    }
}

} // namespace Quorvanel::Zolto
