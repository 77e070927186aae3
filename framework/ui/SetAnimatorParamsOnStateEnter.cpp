/*
 * Copies the configured parameter lists into the animator that enters the state, keeping nothing
 * between entries.
 */
#include "framework/ui/SetAnimatorParamsOnStateEnter.h"

#include "engine/anim/Animator.h"

namespace Quorvanel::Common {

void SetAnimatorParamsOnStateEnter::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&,
                                                 int) {
    // Running backwards lets the earliest entry win when a key is repeated: with true first and
    // false second, false is written, then true.
    for (auto it = boolParams.rbegin(); it != boolParams.rend(); ++it)
        animator.SetBool(it->key, it->value);
    for (auto it = intParams.rbegin(); it != intParams.rend(); ++it)
        animator.SetInteger(it->key, it->value);
    for (auto it = floatParams.rbegin(); it != floatParams.rend(); ++it)
        animator.SetFloat(it->key, it->value);
    for (auto it = triggerParams.rbegin(); it != triggerParams.rend(); ++it)
        animator.SetTrigger(*it);
}

} // namespace Quorvanel::Common
