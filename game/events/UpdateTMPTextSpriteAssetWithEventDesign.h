#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "game/events/BaseUpdatableWithEventDesign.h"

#include <memory>

namespace Quorvanel::Zolto {

// Gives the text of its object the event's inline-icon set of the event point; without an edition, or
// when the event has none (with a warning), the text keeps its set.
class UpdateTMPTextSpriteAssetWithEventDesign : public BaseUpdatableWithEventDesign {
public:
    Engine::WeakRef<Engine::Text> text;
    std::shared_ptr<const Engine::SpriteAtlas> originalSpriteAsset;

    void Awake() override;

protected:
    void OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) override;
    void OnBecomesDisabled() override;
};

} // namespace Quorvanel::Zolto
