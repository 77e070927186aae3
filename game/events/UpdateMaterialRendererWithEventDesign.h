#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/UIParticleSystem.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/EventDesignResources.h"

namespace Quorvanel::Zolto {

// Draws the particles of its object with the event's image of a type; the type's default image
// without an edition, or with a warning when the event has none.
class UpdateMaterialRendererWithEventDesign : public BaseUpdatableWithEventDesign {
public:
    EventSpriteType eventSpriteType = EventSpriteType::EventPoint;
    // "EventsCustomAssets/Default_{type}" unless set; loaded at first use.
    Engine::SpritePtr defaultTexture;
    Engine::SpritePtr originalTexture;

    // The particle system; the one on this object when not set.
    Engine::UIParticleSystem* RendererToUpdate();
    void SetRendererToUpdate(Engine::UIParticleSystem* renderer);

    void Awake() override;

protected:
    void OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) override;
    void OnBecomesDisabled() override;

private:
    Engine::WeakRef<Engine::UIParticleSystem> rendererToUpdate_;
};

} // namespace Quorvanel::Zolto
