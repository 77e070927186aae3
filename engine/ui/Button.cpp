/*
 * Routes left clicks through Press, so pointer and code clicks pass the same state check.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left)
        return;
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick_.Invoke();
}

} // namespace Engine
