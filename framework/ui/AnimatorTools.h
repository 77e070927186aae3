/*
 * Holds the data for saving and restoring an animator's state. AnimatorTools fills an
 * AnimatorState with layer infos and polymorphic parameter values; the state later asks each value
 * to write itself to an animator, so it needs no knowledge of the parameter types.
 */
#pragma once

#include "engine/anim/Animator.h"

#include <memory>
#include <vector>

namespace Quorvanel::Common {

// One captured parameter; each subclass pairs a value with the setter for its type and addresses
// the parameter by name hash.
class IAnimatorControllerParameterValue {
public:
    virtual ~IAnimatorControllerParameterValue() = default;
    // The reference points into this object in the subclasses here, so it must not outlive it.
    virtual const Engine::AnimatorControllerParameter& Parameter() const = 0;
    virtual void ApplyToAnimator(Engine::Animator& animator) const = 0;
};

struct AnimatorControllerBoolParameterValue : IAnimatorControllerParameterValue {
    Engine::AnimatorControllerParameter parameter;
    bool value = false;
    const Engine::AnimatorControllerParameter& Parameter() const override { return parameter; }
    void ApplyToAnimator(Engine::Animator& animator) const override {
        animator.SetBool(parameter.nameHash, value);
    }
};

struct AnimatorControllerFloatParameterValue : IAnimatorControllerParameterValue {
    Engine::AnimatorControllerParameter parameter;
    float value = 0.0f;
    const Engine::AnimatorControllerParameter& Parameter() const override { return parameter; }
    void ApplyToAnimator(Engine::Animator& animator) const override {
        animator.SetFloat(parameter.nameHash, value);
    }
};

struct AnimatorControllerIntParameterValue : IAnimatorControllerParameterValue {
    Engine::AnimatorControllerParameter parameter;
    int value = 0;
    const Engine::AnimatorControllerParameter& Parameter() const override { return parameter; }
    void ApplyToAnimator(Engine::Animator& animator) const override {
        animator.SetInteger(parameter.nameHash, value);
    }
};

struct AnimatorControllerTriggerParameterValue : IAnimatorControllerParameterValue {
    Engine::AnimatorControllerParameter parameter;
    bool isActive = false;
    const Engine::AnimatorControllerParameter& Parameter() const override { return parameter; }
    void ApplyToAnimator(Engine::Animator& animator) const override {
        // The reset matters too: a trigger set on the target but not in the snapshot would
        // otherwise stay set and could fire a transition.
        if (isActive)
            animator.SetTrigger(parameter.nameHash);
        else
            animator.ResetTrigger(parameter.nameHash);
    }
};

// A snapshot of an animator: each layer's state and time, and every parameter's value.
class AnimatorState {
public:
    AnimatorState(std::vector<Engine::AnimatorStateInfo> stateInfos,
                  std::vector<std::shared_ptr<IAnimatorControllerParameterValue>> parameterValues)
        : stateInfos_(std::move(stateInfos)), parameterValues_(std::move(parameterValues)) {}

    const std::vector<Engine::AnimatorStateInfo>& StateInfos() const { return stateInfos_; }
    // Copies of a snapshot share these value objects, so editing one through its pointer changes
    // every copy.
    const std::vector<std::shared_ptr<IAnimatorControllerParameterValue>>& ParameterValues() const {
        return parameterValues_;
    }

    void ApplyToAnimator(Engine::Animator& animator) const;
    // Restores the parameters only and makes no jump, so the layers keep their current states at
    // the time of the call.
    void ApplyParameterValuesToAnimator(Engine::Animator& animator) const;
    void ApplyStateInfosToAnimator(Engine::Animator& animator) const;

private:
    // Indexed by layer: element 1 is the state of layer 1.
    std::vector<Engine::AnimatorStateInfo> stateInfos_;
    std::vector<std::shared_ptr<IAnimatorControllerParameterValue>> parameterValues_;
};

struct AnimatorTools {
    static AnimatorState GetAnimatorState(Engine::Animator& animator);
    static std::vector<Engine::AnimatorStateInfo> GetAnimatorStateInfos(Engine::Animator& animator);
    static std::vector<std::shared_ptr<IAnimatorControllerParameterValue>>
    GetAnimatorControllerParameterValues(Engine::Animator& animator);
};

} // namespace Quorvanel::Common
