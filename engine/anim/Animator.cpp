/*
 * Runs a state machine for each layer of a controller and poses the owner from the current state's
 * clip. On each update a layer takes up a waiting Play request or enters its default state, moves
 * its time on, writes the pose or the blend, sends events, calls the behaviours and finally looks
 * for a transition. Play calls and parameter setters only record what is wanted, and the next
 * advance acts on it. The controller's definitions are shared, while parameter values and layer
 * times belong to this object. Callbacks may swap the controller, so the loops compare it with the
 * one they began with.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

// Table for a CRC-32 taken byte by byte, built at compile time: each entry is what eight bit steps
// make of its index, so hashing needs one lookup per character.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto CrcTable = MakeCrcTable();

} // namespace

// The same name gives the same number in every run, so callers can compute a hash once and keep
// it. The cast to int may give a negative number, which is a valid hash and no sign of an error.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name)
        crc = CrcTable[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// Accepts both forms: for state "Pulse" in layer "Base", "Pulse" and "Base.Pulse" both match.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

// Setting a controller always starts afresh, even with the one already in use: parameters return
// to their defaults and layers lose their state.
void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    Rebind();
}

void Animator::Rebind() {
    parameters_.clear();
    values_.clear();
    layers_.clear();
    if (!controller_)
        return;
    parameters_ = controller_->Parameters();
    for (auto& parameter : parameters_) {
        parameter.nameHash = StringToHash(parameter.name);
        // values_ runs parallel to parameters_, so an index from FindParameter is good for both.
        // Add to or clear the two together.
        values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    layers_.resize(controller_->Layers().size());
}

int Animator::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == hash)
            return static_cast<int>(i);
    return -1;
}

bool Animator::HasParameter(std::string_view name) const { return FindParameter(StringToHash(name)) >= 0; }

// An unknown hash or a parameter of another type is ignored without a sign, here and in the other
// setters.
void Animator::SetFloat(int hash, float value) {
    const int i = FindParameter(hash);
    if (i >= 0 && parameters_[i].type == AnimatorControllerParameterType::Float)
        values_[i].f = value;
}

void Animator::SetInteger(int hash, int value) {
    const int i = FindParameter(hash);
    if (i >= 0 && parameters_[i].type == AnimatorControllerParameterType::Int)
        values_[i].i = value;
}

void Animator::SetBool(int hash, bool value) {
    const int i = FindParameter(hash);
    if (i >= 0 && parameters_[i].type == AnimatorControllerParameterType::Bool)
        values_[i].b = value;
}

// A trigger is stored as a bool that stays set until a transition uses it, or until ResetTrigger
// or Rebind clears it.
void Animator::SetTrigger(int hash) {
    const int i = FindParameter(hash);
    if (i >= 0 && parameters_[i].type == AnimatorControllerParameterType::Trigger)
        values_[i].b = true;
}

void Animator::ResetTrigger(int hash) {
    const int i = FindParameter(hash);
    if (i >= 0 && parameters_[i].type == AnimatorControllerParameterType::Trigger)
        values_[i].b = false;
}

// The getters check only that the parameter exists, not its type. GetBool can therefore tell
// whether a trigger is still set.
float Animator::GetFloat(int hash) const {
    const int i = FindParameter(hash);
    return i >= 0 ? values_[i].f : 0.0f;
}

int Animator::GetInteger(int hash) const {
    const int i = FindParameter(hash);
    return i >= 0 ? values_[i].i : 0;
}

bool Animator::GetBool(int hash) const {
    const int i = FindParameter(hash);
    return i >= 0 && values_[i].b;
}

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= LayerCount())
        return {};
    return controller_->Layers()[layer].name;
}

// Matches the hash of the short name or of "Layer.State" and returns the first fit, or -1. The
// names are hashed again on each call.
int Animator::FindStateIndex(int layer, int stateHash) const {
    if (!controller_ || layer < 0 || layer >= LayerCount())
        return -1;
    const auto& def = controller_->Layers()[layer];
    for (size_t s = 0; s < def.states.size(); ++s) {
        const auto& name = def.states[s].name;
        if (StringToHash(name) == stateHash || StringToHash(def.name + "." + name) == stateHash)
            return static_cast<int>(s);
    }
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const { return FindStateIndex(layer, stateHash) >= 0; }

// Expects a controller and valid indices, which the callers have checked. A state without a clip
// has length 0.
float Animator::StateLength(int layer, int state) const {
    const auto& def = controller_->Layers()[layer].states[state];
    return def.clip ? def.clip->Length() : 0.0f;
}

float Animator::StateSpeed(int layer, int state) const {
    return controller_->Layers()[layer].states[state].speed;
}

// The normalized time is not wrapped: 5 seconds into a clip of 2 seconds gives 2.5, so the whole
// part counts finished loops and exit times can lie beyond 1.
AnimatorStateInfo Animator::MakeInfo(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (state < 0)
        return info;
    const auto& def = controller_->Layers()[layer];
    const auto& st = def.states[state];
    info.fullPathHash = StringToHash(def.name + "." + st.name);
    info.shortNameHash = StringToHash(st.name);
    info.length = StateLength(layer, state);
    info.speed = st.speed;
    info.loop = st.clip && st.clip->IsLooping();
    // A state without length counts as played through as soon as it is entered.
    info.normalizedTime = info.length > 0.0f ? time / info.length : (time > 0.0f ? 1.0f : 0.0f);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount())
        return {};
    return MakeInfo(layer, layers_[layer].state, layers_[layer].time);
}

std::string Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount() || layers_[layer].state < 0)
        return {};
    return controller_->Layers()[layer].states[layers_[layer].state].name;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    Schedule(stateHash, layer, normalizedTime, 0.0f);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float normalizedTime) {
    Schedule(StringToHash(stateName), layer, normalizedTime, std::max(0.0f, seconds));
}

// Only stores the request, so a second call for the same layer before the next advance replaces
// the first. With a negative layer, the first layer that has the state takes it and the search
// stops. If no layer has it, nothing changes.
void Animator::Schedule(int stateHash, int layer, float normalizedTime, float fadeSeconds) {
    for (int l = 0; l < LayerCount(); ++l) {
        if (layer >= 0 && l != layer)
            continue;
        const int state = FindStateIndex(l, stateHash);
        if (state < 0)
            continue;
        auto& rt = layers_[l];
        rt.pendingState = state;
        // Negative infinity as the time means no restart: AdvanceLayer then leaves a state alone
        // that is already current, and starts another one at 0.
        rt.pendingKeepTime = std::isinf(normalizedTime) && normalizedTime < 0.0f;
        rt.pendingNormalizedTime = rt.pendingKeepTime ? 0.0f : normalizedTime;
        rt.pendingFade = fadeSeconds;
        return;
    }
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].fade.Active();
}

// All conditions must hold. An empty list holds too, so a transition with just an exit time can
// pass, while a condition on an unknown parameter blocks its transition.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const auto& condition : transition.conditions) {
        const int i = FindParameter(StringToHash(condition.parameter));
        if (i < 0)
            return false;
        const auto type = parameters_[i].type;
        const float number =
            type == AnimatorControllerParameterType::Float ? values_[i].f : static_cast<float>(values_[i].i);
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = values_[i].b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !values_[i].b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != condition.threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Runs only for the transition that is taken, so triggers tested by rejected ones stay set.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const auto& condition : transition.conditions) {
        const int i = FindParameter(StringToHash(condition.parameter));
        if (i >= 0 && parameters_[i].type == AnimatorControllerParameterType::Trigger)
            values_[i].b = false;
    }
}

void Animator::ExitState(int layer) {
    auto& rt = layers_[layer];
    if (rt.state < 0)
        return;
    const auto info = MakeInfo(layer, rt.state, rt.time);
    // A copy of the list, since a behaviour may replace the controller and with it the definitions
    // being walked.
    const auto behaviours = controller_->Layers()[layer].states[rt.state].behaviours;
    for (const auto& behaviour : behaviours)
        behaviour->OnStateExit(*this, info, layer);
}

void Animator::EnterState(int layer, int state, float normalizedTime, float fadeSeconds) {
    ExitState(layer);
    const auto controller = controller_; // a behaviour may replace the controller
    auto& rt = layers_[layer];
    // a fade that breaks into another starts from the blend shown, not from either state
    const bool fromState = rt.state >= 0 && !rt.fade.Active();
    const auto& states = controller->Layers()[layer].states;
    // Needs the clip, time and speed of the state being left, so it must run before rt.state and
    // rt.time are overwritten.
    rt.fade.Begin(Owner(), fromState ? states[rt.state].clip : nullptr, rt.time,
                  fromState ? StateSpeed(layer, rt.state) : 0.0f, states[state].clip, fadeSeconds);
    rt.state = state;
    // The start is a fraction of the length: 0.5 in a clip of 2 seconds starts at 1 second.
    // Negative values start at 0.
    rt.time = std::max(0.0f, normalizedTime) * StateLength(layer, state);
    rt.freshState = true;
    // Without a fade the new pose is written at once, so a transition taken at the end of an
    // advance shows in the same frame and the enter callbacks already see it.
    if (!rt.fade.Active())
        SampleLayer(layer);
    const auto info = MakeInfo(layer, state, rt.time);
    const auto behaviours = controller->Layers()[layer].states[state].behaviours;
    for (const auto& behaviour : behaviours) {
        behaviour->OnStateEnter(*this, info, layer);
        if (controller_ != controller)
            return;
    }
}

// Takes at most one transition: those from any state first, then those of the current state, each
// in the order of the list. The layer must have a current state.
bool Animator::TryTransition(int layer) {
    const auto& def = controller_->Layers()[layer];
    auto& rt = layers_[layer];
    const auto info = MakeInfo(layer, rt.state, rt.time);
    const std::string& current = def.states[rt.state].name;
    // transitions from any state take precedence, as in the engine's state machines
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& transition : def.transitions) {
            const bool fromAny = transition.from.empty();
            if ((pass == 0) != fromAny)
                continue;
            if (!fromAny && transition.from != current)
                continue;
            // Without this, an any-state transition whose condition stays true would enter its
            // target again on every advance.
            if (fromAny && transition.to == current && !transition.canTransitionToSelf)
                continue;
            if (transition.conditions.empty() && !transition.hasExitTime)
                continue;
            // An exit time of 0.9 in a state of 2 seconds passes from 1.8 seconds on and stays
            // passed in later loops, as the normalized time keeps growing.
            if (transition.hasExitTime && info.normalizedTime < transition.exitTime)
                continue;
            if (!ConditionsHold(transition))
                continue;
            const auto* target = def.FindState(transition.to);
            if (!target)
                continue;
            // Triggers are cleared before the state is entered, so one that an enter callback sets
            // is kept for the next transition.
            ConsumeTriggers(transition);
            // The target points into def.states, so the difference of the pointers is its index.
            EnterState(layer, static_cast<int>(target - def.states.data()), transition.offset,
                       transition.duration);
            return true;
        }
    }
    return false;
}

void Animator::SampleLayer(int layer) {
    const auto& rt = layers_[layer];
    if (rt.state < 0)
        return;
    const auto& clip = controller_->Layers()[layer].states[rt.state].clip;
    if (clip)
        clip->Sample(Owner(), rt.time);
}

void Animator::AdvanceLayer(int layer, float deltaSeconds) {
    const auto controller = controller_; // keeps the definitions alive while behaviours run
    const auto& def = controller->Layers()[layer];
    if (def.states.empty())
        return;
    if (layers_[layer].pendingState >= 0) {
        auto& pending = layers_[layer];
        const int state = pending.pendingState;
        // Cleared before entering, so a Play call made by a callback is kept as a new request for
        // the next advance.
        pending.pendingState = -1;
        const bool keep = pending.pendingKeepTime && state == pending.state;
        if (!keep)
            EnterState(layer, state, pending.pendingNormalizedTime, pending.pendingFade);
    } else if (layers_[layer].state < 0) {
        const auto* initial =
            def.defaultState.empty() ? &def.states.front() : def.FindState(def.defaultState);
        // A default name that matches no state falls back to the first one. The list is known not
        // to be empty here.
        if (!initial)
            initial = &def.states.front();
        EnterState(layer, static_cast<int>(initial - def.states.data()), 0.0f);
    }
    if (controller_ != controller)
        return;
    auto& rt = layers_[layer];
    if (rt.state < 0)
        return;
    const float from = rt.time;
    // The speeds multiply: a step of 0.02 with animator speed 2 and state speed 0.5 moves the
    // state by 0.02.
    rt.time += deltaSeconds * speed * StateSpeed(layer, rt.state);
    // State, time and clip are copied out because the callbacks below can change the layer or
    // rebuild layers_, after which rt no longer refers to a live entry.
    const int state = rt.state;
    const float now = rt.time;
    // True for the first step after entering, which lets an event at the starting time be sent
    // once.
    const bool fresh = rt.freshState;
    rt.freshState = false;
    const auto clip = def.states[state].clip;
    if (rt.fade.Active())
        rt.fade.Apply(Owner(), now, deltaSeconds * speed);
    else if (clip)
        clip->Sample(Owner(), now);
    if (clip) {
        // events may re-enter the animator (Play, parameters, even a new controller)
        clip->FireEvents(Owner(), from, now, fresh);
        if (controller_ != controller)
            return;
    }
    const auto info = MakeInfo(layer, state, now);
    for (const auto& behaviour : def.states[state].behaviours) {
        behaviour->OnStateUpdate(*this, info, layer);
        if (controller_ != controller)
            return;
    }
    // A Play request or a state change made by an event or behaviour wins over transitions. The
    // layer is read anew, not through rt.
    if (layers_[layer].pendingState < 0 && layers_[layer].state == state)
        TryTransition(layer);
}

void Animator::Advance(float deltaSeconds) {
    if (!controller_)
        return;
    const auto controller = controller_;
    // Layers run in order, so where two write the same property, the later one shows.
    for (int layer = 0; layer < LayerCount(); ++layer) {
        AdvanceLayer(layer, deltaSeconds);
        if (controller_ != controller)
            return;
    }
}

void Animator::Update() {
    const auto& app = Application::Instance();
    // In UnscaledTime mode the step comes from the unscaled clock, so the animation does not
    // follow the game's time scale.
    Advance(static_cast<float>(updateMode == AnimatorUpdateMode::UnscaledTime ? app.UnscaledDeltaTime()
                                                                              : app.DeltaTime()));
}

void Animator::OnDisable() {
    if (keepAnimatorStateOnDisable)
        return;
    // the engine's animators restart from their default states when enabled again
    for (auto& rt : layers_)
        rt = LayerRuntime{};
}

} // namespace Engine
