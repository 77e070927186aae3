/*
 * Swaps the image's sprite for the event's one and back. Awake records the authored sprite, a
 * design update picks the event sprite or the default, and disabling restores the authored one.
 */
#include "game/events/UpdateImageSpriteWithEventDesign.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"

namespace Quorvanel::Zolto {

void UpdateImageSpriteWithEventDesign::Awake() {
    if (auto* found = Owner().GetComponent<Engine::Image>()) {
        image = Engine::WeakRef<Engine::Image>(found);
        // Used only for the restore; a missing event sprite falls back on defaultSprite instead.
        originalSprite = found->sprite;
    }
}

void UpdateImageSpriteWithEventDesign::OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) {
    Engine::Image* target = image.Get();
    if (target == nullptr)
        return;
    // Loaded at first use: the type is authored after the component is added.
    if (!defaultSprite)
        defaultSprite = EventDesignResources::LoadDefaultSprite(eventSpriteType);
    // Having no edition is a normal case, so the default is shown without a warning.
    if (!eventIDWithoutYear) {
        target->sprite = defaultSprite;
        return;
    }
    if (auto sprite = EventDesignResources::LoadEventSprite(*eventIDWithoutYear, eventSpriteType)) {
        target->sprite = std::move(sprite);
        return;
    }
    // Reached only when an edition is given but its sprite did not load; the default is still
    // applied below.
    Common::Log::Warning("We try to load a sprite with name " + *eventIDWithoutYear + "_" +
                             ToString(eventSpriteType) +
                             " from Resources folder without success. We fallback on DefaultSprite.",
                         this);
    target->sprite = defaultSprite;
}

void UpdateImageSpriteWithEventDesign::OnBecomesDisabled() {
    if (Engine::Image* target = image.Get())
        target->sprite = originalSprite;
}

} // namespace Quorvanel::Zolto
