#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A transition leaves `from` (empty: any state) for `to` when all conditions hold and, with an
// exit time, once the state's normalized time reached it. The destination becomes the current state at
// once and its pose blends in from the source's over `duration` seconds (0: at once); `offset` is the
// normalized time the destination starts at.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
};

struct AnimatorStateDefinition {
    std::string name;
    AnimationClipPtr clip; // none: a state of length 0
    float speed = 1.0f;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

struct AnimatorLayerDefinition {
    std::string name;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransition> transitions;

    AnimatorStateDefinition& AddState(std::string stateName, AnimationClipPtr clip = nullptr,
                                      float speed = 1.0f);
    AnimatorTransition& AddTransition(std::string fromState, std::string toState);
    const AnimatorStateDefinition* FindState(const std::string& stateName) const;
};

// An animator controller defined as data: parameters and layers of states and transitions.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorController& AddFloat(std::string name, float value = 0.0f);
    AnimatorController& AddInt(std::string name, int value = 0);
    AnimatorController& AddBool(std::string name, bool value = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorLayerDefinition& AddLayer(std::string name);

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorLayerDefinition>& Layers() const { return layers_; }
    std::vector<AnimatorLayerDefinition>& Layers() { return layers_; }

private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorLayerDefinition> layers_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace Engine
