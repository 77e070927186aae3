/*
 * Copies the toggle's value into the animator at start, on each change, on a new parameter name
 * and on every update. Each path ends in Refresh, which does nothing while the toggle or the
 * animator is absent.
 */
#include "framework/ui/UpdateAnimatorParamFromToggle.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Common {

void UpdateAnimatorParamFromToggle::SetOverrideDefaultParamName(std::string name) {
    overrideDefaultParamName_ = std::move(name);
    if (overrideDefaultParamName_.empty())
        Log::Warning("Setting null to OverrideDefaultParamName = back to default value (\"IsOn\")");
    Refresh();
}

void UpdateAnimatorParamFromToggle::Start() {
    toggle_ = Owner().GetComponent<Engine::Toggle>();
    if (auto* toggle = toggle_.Get())
        subscription_ = toggle->OnValueChanged().Subscribe([this](bool) { Refresh(); });
    // Writes the initial value, which the subscription alone would not deliver.
    Refresh();
}

void UpdateAnimatorParamFromToggle::Refresh() {
    auto* toggle = toggle_.Get();
    auto* animator = Owner().GetComponent<Engine::Animator>();
    if (toggle && animator)
        animator->SetBool(ParamName(), toggle->IsOn());
}

} // namespace Quorvanel::Common
