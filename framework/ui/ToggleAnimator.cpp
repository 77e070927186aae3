/*
 * Copies the toggle's state to the animator once at Start and again on each change the toggle
 * reports.
 */
#include "framework/ui/ToggleAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

int ToggleAnimator::IsOnHash() {
    static const int hash = Engine::Animator::StringToHash("IsOn");
    return hash;
}

void ToggleAnimator::Start() {
    toggle_ = Owner().GetComponent<Engine::Toggle>();
    animator_ = Owner().GetComponent<Engine::Animator>();
    auto* toggle = toggle_.Get();
    if (!toggle)
        return;
    // The subscription reports later changes only, so the starting state is applied here;
    // animator_ must be set before this call.
    Apply(toggle->IsOn());
    subscription_ = toggle->OnValueChanged().Subscribe([this](bool on) { Apply(on); });
}

void ToggleAnimator::Apply(bool on) {
    if (auto* animator = animator_.Get())
        animator->SetBool(IsOnHash(), on);
}

} // namespace Quorvanel::Common
