/*
 * Builds the data of an animator controller: named parameters, and layers that own their states
 * and transitions. Each Add call appends to a vector and returns either the controller, for
 * chaining, or the new element, for the caller to fill in. Names are stored as given, with no
 * check for duplicates or for states that do not exist.
 */
#include "engine/anim/AnimatorController.h"

namespace Engine {

AnimatorStateDefinition& AnimatorLayerDefinition::AddState(std::string stateName, AnimationClipPtr clip,
                                                           float speed) {
    // The returned reference points into the vector, so it holds only until the next AddState on
    // this layer; set behaviours on it before adding another state.
    states.push_back({std::move(stateName), std::move(clip), speed, {}});
    return states.back();
}

AnimatorTransition& AnimatorLayerDefinition::AddTransition(std::string fromState, std::string toState) {
    AnimatorTransition transition;
    transition.from = std::move(fromState);
    transition.to = std::move(toState);
    transitions.push_back(std::move(transition));
    return transitions.back();
}

// Searches in order of addition, so the first of two states with the same name wins. The pointer
// is invalidated when states grows.
const AnimatorStateDefinition* AnimatorLayerDefinition::FindState(const std::string& stateName) const {
    for (const auto& state : states)
        if (state.name == stateName)
            return &state;
    return nullptr;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter parameter;
    parameter.name = std::move(name);
    parameter.type = type;
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
    AddParameter(std::move(name), AnimatorControllerParameterType::Float);
    // AddParameter has just appended the parameter, so back() is the one whose default is set.
    parameters_.back().defaultFloat = value;
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int value) {
    AddParameter(std::move(name), AnimatorControllerParameterType::Int);
    parameters_.back().defaultInt = value;
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
    AddParameter(std::move(name), AnimatorControllerParameterType::Bool);
    parameters_.back().defaultBool = value;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorControllerParameterType::Trigger);
}

AnimatorLayerDefinition& AnimatorController::AddLayer(std::string name) {
    layers_.push_back({});
    layers_.back().name = std::move(name);
    return layers_.back();
}

} // namespace Engine
