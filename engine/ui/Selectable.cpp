/*
 * Turns pointer events and interactability into one tint on a graphic. The handlers record a flag
 * and call ApplyTint, which works the colour out again from all the flags, so their order of
 * arrival does not matter.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void Selectable::Awake() {
    // A graphic assigned before Awake is kept.
    if (!targetGraphic_)
        targetGraphic_ = Owner().GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && UISystem::IsInteractableInHierarchy(Owner());
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    // Cleared here so that the widget does not come back pressed or highlighted when enabled
    // again.
    pressed_ = false;
    hovered_ = false;
    ApplyTint();
}

void Selectable::LateUpdate() {
    // a canvas group above may change interactability at any time
    const bool now = IsInteractable();
    if (now != lastInteractable_)
        ApplyTint();
}

void Selectable::ApplyTint() {
    // Stored before the early return, so LateUpdate settles even with nothing to tint.
    lastInteractable_ = IsInteractable();
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic || transition != SelectableTransition::ColorTint)
        return;
    // Disabled beats pressed, and pressed beats hovered.
    Color c = colors.normalColor;
    if (!lastInteractable_)
        c = colors.disabledColor;
    else if (pressed_)
        c = colors.pressedColor;
    else if (hovered_)
        c = colors.highlightedColor;
    graphic->tint = c * colors.colorMultiplier;
    // Alpha is capped: 0.5 with a multiplier of 3 gives 1, not 1.5.
    graphic->tint.a = std::min(1.0f, c.a * colors.colorMultiplier);
}

} // namespace Engine
