/*
 * Copies an animator's layers and parameters into a snapshot and plays such a snapshot back onto
 * an animator. Capturing reads the current state of each layer and makes one typed value object
 * per parameter; applying writes the parameters first and then jumps each layer to its state.
 * States and parameters are found by hash and layers by position, so the target needs a matching
 * layout.
 */
#include "framework/ui/AnimatorTools.h"

namespace Quorvanel::Common {

void AnimatorState::ApplyToAnimator(Engine::Animator& animator) const {
    ApplyParameterValuesToAnimator(animator);
    ApplyStateInfosToAnimator(animator);
}

void AnimatorState::ApplyParameterValuesToAnimator(Engine::Animator& animator) const {
    // Parameters are written from last to first, the reverse of the order in which they were
    // captured.
    for (auto it = parameterValues_.rbegin(); it != parameterValues_.rend(); ++it)
        (*it)->ApplyToAnimator(animator);
}

void AnimatorState::ApplyStateInfosToAnimator(Engine::Animator& animator) const {
    // For two layers this calls Play for layer 0 and then for layer 1, each with its own state
    // hash and normalized time.
    for (size_t layer = 0; layer < stateInfos_.size(); ++layer)
        animator.Play(stateInfos_[layer].fullPathHash, static_cast<int>(layer),
                      stateInfos_[layer].normalizedTime);
}

AnimatorState AnimatorTools::GetAnimatorState(Engine::Animator& animator) {
    return AnimatorState(GetAnimatorStateInfos(animator), GetAnimatorControllerParameterValues(animator));
}

std::vector<Engine::AnimatorStateInfo> AnimatorTools::GetAnimatorStateInfos(Engine::Animator& animator) {
    std::vector<Engine::AnimatorStateInfo> infos;
    for (int layer = 0; layer < animator.LayerCount(); ++layer)
        infos.push_back(animator.GetCurrentAnimatorStateInfo(layer));
    return infos;
}

std::vector<std::shared_ptr<IAnimatorControllerParameterValue>>
AnimatorTools::GetAnimatorControllerParameterValues(Engine::Animator& animator) {
    std::vector<std::shared_ptr<IAnimatorControllerParameterValue>> values;
    using Type = Engine::AnimatorControllerParameterType;
    for (const auto& parameter : animator.Parameters()) {
        // The parameter's type picks the getter here and, through the value class, the setter used
        // when the snapshot is applied.
        switch (parameter.type) {
            case Type::Float: {
                auto v = std::make_shared<AnimatorControllerFloatParameterValue>();
                v->parameter = parameter;
                v->value = animator.GetFloat(parameter.nameHash);
                values.push_back(v);
                break;
            }
            case Type::Int: {
                auto v = std::make_shared<AnimatorControllerIntParameterValue>();
                v->parameter = parameter;
                v->value = animator.GetInteger(parameter.nameHash);
                values.push_back(v);
                break;
            }
            case Type::Bool: {
                auto v = std::make_shared<AnimatorControllerBoolParameterValue>();
                v->parameter = parameter;
                v->value = animator.GetBool(parameter.nameHash);
                values.push_back(v);
                break;
            }
            case Type::Trigger: {
                auto v = std::make_shared<AnimatorControllerTriggerParameterValue>();
                v->parameter = parameter;
                // The trigger's flag is read through GetBool, and is later restored with
                // SetTrigger or ResetTrigger.
                v->isActive = animator.GetBool(parameter.nameHash);
                values.push_back(v);
                break;
            }
        }
    }
    return values;
}

} // namespace Quorvanel::Common
