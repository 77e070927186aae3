/*
 * Sets the graphic's colour from the toggle at Start and on each later change.
 */
#include "framework/ui/ToggleSwitchColor.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

void ToggleSwitchColor::Start() {
    toggle_ = Owner().GetComponent<Engine::Toggle>();
    Engine::Toggle* toggle = toggle_.Get();
    if (!toggle)
        return;
    subscription_ = toggle->OnValueChanged().Subscribe([this](bool on) { Apply(on); });
    // The toggle may never change, so its starting state is applied directly.
    Apply(toggle->IsOn());
}

void ToggleSwitchColor::Apply(bool on) {
    if (auto* graphic = toColorize.Get())
        graphic->color = on ? isOnColor : isOffColor;
}

} // namespace Quorvanel::Common
