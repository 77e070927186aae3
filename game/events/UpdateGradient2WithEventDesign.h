#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/UIGradient.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/EventDesignResources.h"

#include <vector>

namespace Quorvanel::Zolto {

// Colours the first and last keys of the gradient effect on its object with two event colours.
class UpdateGradient2WithEventDesign : public BaseUpdatableWithEventDesign {
public:
    EventColorType gradientStartColorType = EventColorType::CommonProgression_TopColor;
    EventColorType gradientEndColorType = EventColorType::CommonProgression_BottomColor;
    Engine::WeakRef<Engine::UIGradient> gradient;
    std::vector<Engine::UIGradient::ColorKey> originalColorKeys;

    void Awake() override;

protected:
    void OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) override;
    void OnBecomesDisabled() override;

private:
    // Replaces the colours of the first and last keys, keeping their times and the alpha keys; the
    // effect is switched off and on so that it redraws.
    void SetEndColors(const Engine::Color& first, const Engine::Color& last);
};

} // namespace Quorvanel::Zolto
