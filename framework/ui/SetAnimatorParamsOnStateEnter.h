#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <string>
#include <vector>

namespace Quorvanel::Common {

template <class K, class V>
struct AnimatorParamPair {
    K key;
    V value;
};

// On an animator state: entering it sets parameters of the state's animator: bools, integers,
// floats, then triggers, each list from its last entry to its first.
class SetAnimatorParamsOnStateEnter : public Engine::StateMachineBehaviour {
public:
    std::vector<AnimatorParamPair<std::string, bool>> boolParams;
    std::vector<AnimatorParamPair<std::string, int>> intParams;
    std::vector<AnimatorParamPair<std::string, float>> floatParams;
    std::vector<std::string> triggerParams;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& info, int layer) override;
};

} // namespace Quorvanel::Common
