#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Text.h"
#include "game/events/BaseUpdatableWithEventDesign.h"
#include "game/events/EventDesignResources.h"

namespace Quorvanel::Zolto {

// Colours the text of its object with an event colour; without an edition the text keeps its colour.
class UpdateTMPTextColorWithEventDesign : public BaseUpdatableWithEventDesign {
public:
    EventColorType eventColorType = EventColorType::PlayerMissions_DarkColor;
    Engine::WeakRef<Engine::Text> text;
    Engine::Color originalColor = Engine::Color::White();

    void Awake() override;

protected:
    void OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) override;
    void OnBecomesDisabled() override;
};

} // namespace Quorvanel::Zolto
