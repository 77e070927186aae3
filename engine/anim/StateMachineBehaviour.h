#pragma once

namespace Engine {

class Animator;
struct AnimatorStateInfo;

// Behaviour attached to an animator state (shared by every animator that uses the controller).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

} // namespace Engine
