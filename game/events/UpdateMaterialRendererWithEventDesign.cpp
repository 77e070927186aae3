/*
 * Swaps the sprite of a particle system for the event's one and back. Every method gets its target
 * through RendererToUpdate, so an assigned system and the one on this object are handled alike.
 * Awake keeps the sprite it finds for the restore on disabling.
 */
#include "game/events/UpdateMaterialRendererWithEventDesign.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {

// Looks the component up when no reference is held and keeps the result; null when the object has
// no particle system.
Engine::UIParticleSystem* UpdateMaterialRendererWithEventDesign::RendererToUpdate() {
    if (!rendererToUpdate_)
        rendererToUpdate_ =
            Engine::WeakRef<Engine::UIParticleSystem>(Owner().GetComponent<Engine::UIParticleSystem>());
    return rendererToUpdate_.Get();
}

// Call it before Awake if originalTexture is to come from this renderer, as the sprite is read
// only there.
void UpdateMaterialRendererWithEventDesign::SetRendererToUpdate(Engine::UIParticleSystem* renderer) {
    rendererToUpdate_ = Engine::WeakRef<Engine::UIParticleSystem>(renderer);
}

void UpdateMaterialRendererWithEventDesign::Awake() {
    if (Engine::UIParticleSystem* renderer = RendererToUpdate())
        originalTexture = renderer->sprite;
}

void UpdateMaterialRendererWithEventDesign::OnUpdateDesign(
    const std::optional<std::string>& eventIDWithoutYear) {
    Engine::UIParticleSystem* renderer = RendererToUpdate();
    if (renderer == nullptr)
        return;
    // Loaded at first use: the type is authored after the component is added.
    if (!defaultTexture)
        defaultTexture = EventDesignResources::LoadDefaultSprite(eventSpriteType);
    // Without an edition the default is used silently; the warning below is for an edition whose
    // sprite did not load.
    if (!eventIDWithoutYear) {
        renderer->sprite = defaultTexture;
        return;
    }
    if (auto texture = EventDesignResources::LoadEventSprite(*eventIDWithoutYear, eventSpriteType)) {
        renderer->sprite = std::move(texture);
        return;
    }
    renderer->sprite = defaultTexture;
    Common::Log::Warning(
        fmt::format("We try to load a sprite with name {0}_{1} from Resources folder without "
                    "success. We fallback on DefaultSprite.",
                    *eventIDWithoutYear, ToString(eventSpriteType)),
        this);
}

void UpdateMaterialRendererWithEventDesign::OnBecomesDisabled() {
    // Restores the sprite read in Awake, not defaultTexture.
    if (Engine::UIParticleSystem* renderer = RendererToUpdate())
        renderer->sprite = originalTexture;
}

} // namespace Quorvanel::Zolto
