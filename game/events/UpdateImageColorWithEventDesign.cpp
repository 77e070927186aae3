/*
 * Awake records the image and its authored colour, which serves both as the fallback for a missing
 * event colour and as the colour restored on disabling.
 */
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
    Engine::Image* target = image.Get();
    if (target == nullptr)
        return;
    // No edition and an unknown colour differ: the first gives defaultColor, the second the colour
    // recorded in Awake.
    if (!eventIDWithoutYear) {
        target->color = defaultColor;
        return;
    }
    // a colour the config cannot give keeps the authored one
    target->color =
        EventDesignResources::TryGetEventColorFromConfig(*eventIDWithoutYear, eventColorType, this)
            .value_or(originalColor);
}

void UpdateImageColorWithEventDesign::OnBecomesDisabled() {
    if (Engine::Image* target = image.Get())
        target->color = originalColor;
}

} // namespace Quorvanel::Zolto
