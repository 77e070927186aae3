#include "game/events/UpdateImageColorWithEventDesign.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Zolto {

void UpdateImageColorWithEventDesign::Awake() {
    if (auto* found = Owner().GetComponent<Engine::Image>()) {
        image = Engine::WeakRef<Engine::Image>(found);
        originalColor = found->color;
    }
}

void UpdateImageColorWithEventDesign::OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) {
    if (Engine::Image* target = image.Get()) {
        target->color = eventIDWithoutYear ? EventDesignResources::GetEventColorFromConfig(
                                                 *eventIDWithoutYear, eventColorType, this)
                                           : defaultColor;
    }
}

void UpdateImageColorWithEventDesign::OnBecomesDisabled() {
    if (Engine::Image* target = image.Get())
        target->color = originalColor;
}

} // namespace Quorvanel::Zolto
