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
    if (target != nullptr && eventIDWithoutYear)
        target->color =
            EventDesignResources::GetEventColorFromConfig(*eventIDWithoutYear, eventColorType, this);
}

void UpdateTMPTextColorWithEventDesign::OnBecomesDisabled() {
    if (Engine::Text* target = text.Get())
        target->color = originalColor;
}

} // namespace Quorvanel::Zolto
