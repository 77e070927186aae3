#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/CrossFade.h"
#include "engine/scene/Component.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;  // hash of "Layer.State"
    int shortNameHash = 0; // hash of "State"
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

// Plays an animator controller on its object: parameters by name or hash, one current state per
// layer, transitions on conditions (cross-faded over their duration), state behaviours and clip
// events (of the current state only, also while it fades in). It advances once per frame in its
// Update; Play takes effect at the next update.
class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& Controller() const { return controller_; }

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    void SetFloat(int hash, float value);
    void SetInteger(int hash, int value);
    void SetBool(int hash, bool value);
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    float GetFloat(int hash) const;
    int GetInteger(int hash) const;
    bool GetBool(int hash) const; // a trigger reads as its pending flag

    int ParameterCount() const { return static_cast<int>(parameters_.size()); }
    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    bool HasParameter(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    std::string CurrentStateName(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // layer -1: the first layer holding the state; normalizedTime -infinity: from the start, or
    // keep the time when the state is already playing.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int stateHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    // As Play from `normalizedTime`, the pose blending in from the current state's over `seconds`.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTime = 0.0f);
    // Whether the layer still blends its current state in.
    bool IsInTransition(int layer) const;

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool keepAnimatorStateOnDisable = false;

    // Advances by `deltaSeconds` (its Update passes the frame time).
    void Advance(float deltaSeconds);
    // Sends the controller back to its default states and parameters.
    void Rebind();

    void Update() override;
    void OnDisable() override;

private:
    struct LayerRuntime {
        int state = -1;
        float time = 0.0f; // seconds in the current state
        bool freshState = true;
        int pendingState = -1;
        float pendingNormalizedTime = 0.0f;
        bool pendingKeepTime = false;
        float pendingFade = 0.0f;
        Engine::CrossFade fade;
    };

    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    void Schedule(int stateHash, int layer, float normalizedTime, float fadeSeconds);
    int FindParameter(int hash) const;
    int FindStateIndex(int layer, int stateHash) const;
    float StateLength(int layer, int state) const;
    float StateSpeed(int layer, int state) const;
    AnimatorStateInfo MakeInfo(int layer, int state, float time) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void EnterState(int layer, int state, float normalizedTime, float fadeSeconds = 0.0f);
    void ExitState(int layer);
    bool TryTransition(int layer);
    void AdvanceLayer(int layer, float deltaSeconds);
    void SampleLayer(int layer);

    AnimatorControllerPtr controller_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<ParameterValue> values_;
    std::vector<LayerRuntime> layers_;
};

} // namespace Engine
