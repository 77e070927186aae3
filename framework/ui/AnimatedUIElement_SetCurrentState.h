#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/AnimatedUIElement.h"
#include "framework/ui/UIState.h"

#include <any>

namespace Quorvanel::Common {

// On an animator state: entering it reports `stateToSet` to the element on the animator's object.
class AnimatedUIElement_SetCurrentState : public Engine::StateMachineBehaviour {
public:
    explicit AnimatedUIElement_SetCurrentState(UIState state = UIState::Closed) : stateToSet(state) {}

    UIState stateToSet;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override {
        animator.Owner().SendMessage(AnimatedUIElement::SET_CURRENT_STATE_METHOD_NAME, std::any(stateToSet));
    }
};

} // namespace Quorvanel::Common
