/*
 * Replaces the text's sprite asset with the event's and restores the authored one on disabling.
 * There is no default asset: when none can be loaded, the current one stays.
 */
#include "game/events/UpdateTMPTextSpriteAssetWithEventDesign.h"

#include "engine/scene/SceneObject.h"
#include "framework/tools/Log.h"
#include "game/events/EventDesignResources.h"

namespace Quorvanel::Zolto {

void UpdateTMPTextSpriteAssetWithEventDesign::Awake() {
    if (auto* found = Owner().GetComponent<Engine::Text>()) {
        text = Engine::WeakRef<Engine::Text>(found);
        originalSpriteAsset = found->spriteAsset;
    }
}

void UpdateTMPTextSpriteAssetWithEventDesign::OnUpdateDesign(
    const std::optional<std::string>& eventIDWithoutYear) {
    Engine::Text* target = text.Get();
    // Having no edition ends here without a warning, leaving the asset as it is.
    if (target == nullptr || !eventIDWithoutYear)
        return;
    if (auto asset = EventDesignResources::LoadEventPointSpriteAsset(*eventIDWithoutYear)) {
        target->spriteAsset = std::move(asset);
        return;
    }
    // An id that fails IsSafeId is replaced by a fixed text, so the path in the log is not built
    // from it.
    Common::Log::Warning(
        "We try to load the sprite asset " +
            EventDesignResources::EventPointSpriteAssetPath(
                EventDesignResources::IsSafeId(*eventIDWithoutYear) ? *eventIDWithoutYear : "(refused id)") +
            " without success. Action: check the sprite assets of the events resources.",
        this);
}

void UpdateTMPTextSpriteAssetWithEventDesign::OnBecomesDisabled() {
    if (Engine::Text* target = text.Get())
        target->spriteAsset = originalSpriteAsset;
}

} // namespace Quorvanel::Zolto
