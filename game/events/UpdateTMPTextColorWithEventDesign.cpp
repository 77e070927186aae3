/*
 * Awake records the text and its authored colour; a design update replaces the colour and
 * disabling restores it.
 */
#include "game/events/UpdateTMPTextColorWithEventDesign.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Zolto {

void UpdateTMPTextColorWithEventDesign::Awake() {
    if (auto* found = Owner().GetComponent<Engine::Text>()) {
        text = Engine::WeakRef<Engine::Text>(found);
        originalColor = found->color;
    }
}

void UpdateTMPTextColorWithEventDesign::OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) {
    Engine::Text* target = text.Get();
    // a colour the config cannot give keeps the authored one
    if (target != nullptr && eventIDWithoutYear)
        target->color =
            EventDesignResources::TryGetEventColorFromConfig(*eventIDWithoutYear, eventColorType, this)
                .value_or(originalColor);
}

void UpdateTMPTextColorWithEventDesign::OnBecomesDisabled() {
    if (Engine::Text* target = text.Get())
        target->color = originalColor;
}

} // namespace Quorvanel::Zolto
