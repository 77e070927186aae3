#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/EventDesignResources.h"

namespace Quorvanel::Zolto {

// Shows the event's image of a type ("EventsCustomAssets/{id}_{type}") on the image of its object;
// the type's default image without an edition, or with a warning when the event has none.
class UpdateImageSpriteWithEventDesign : public BaseUpdatableWithEventDesign {
public:
    EventSpriteType eventSpriteType = EventSpriteType::Background;
    Engine::WeakRef<Engine::Image> image;
    // "EventsCustomAssets/Default_{type}" unless set; loaded at first use.
    Engine::SpritePtr defaultSprite;
    Engine::SpritePtr originalSprite;

    void Awake() override;

protected:
    void OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) override;
    void OnBecomesDisabled() override;
};

} // namespace Quorvanel::Zolto
