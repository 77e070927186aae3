#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/EventDesignResources.h"

namespace Quorvanel::Zolto {

// Tints the image on its object with an event colour; `defaultColor` without an edition.
class UpdateImageColorWithEventDesign : public BaseUpdatableWithEventDesign {
public:
    Engine::Color defaultColor = Engine::Color::White();
    EventColorType eventColorType = EventColorType::PlayerMissions_DarkColor;
    Engine::WeakRef<Engine::Image> image;
    Engine::Color originalColor = Engine::Color::White();

    void Awake() override;

protected:
    void OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) override;
    void OnBecomesDisabled() override;
};

} // namespace Quorvanel::Zolto
