#include "game/events/UpdateGradient2WithEventDesign.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Zolto {

void UpdateGradient2WithEventDesign::Awake() {
    if (auto* found = Owner().GetComponent<Engine::UIGradient>()) {
        gradient = Engine::WeakRef<Engine::UIGradient>(found);
        originalColorKeys = found->ColorKeys();
    }
}

void UpdateGradient2WithEventDesign::OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) {
    if (!eventIDWithoutYear) {
        SetEndColors(Engine::Color::White(), Engine::Color::White());
        return;
    }
    SetEndColors(
        EventDesignResources::GetEventColorFromConfig(*eventIDWithoutYear, gradientStartColorType, this),
        EventDesignResources::GetEventColorFromConfig(*eventIDWithoutYear, gradientEndColorType, this));
}

void UpdateGradient2WithEventDesign::OnBecomesDisabled() {
    // An authored gradient has at least two keys; with fewer there is nothing to restore.
    if (originalColorKeys.size() >= 2)
        SetEndColors(originalColorKeys[0].color, originalColorKeys[1].color);
}

void UpdateGradient2WithEventDesign::SetEndColors(const Engine::Color& first, const Engine::Color& last) {
    Engine::UIGradient* effect = gradient.Get();
    if (effect == nullptr || effect->ColorKeys().empty())
        return;
    effect->SetEnabled(false);
    auto keys = effect->ColorKeys();
    keys.front().color = first;
    keys.back().color = last;
    effect->SetKeys(std::move(keys), effect->AlphaKeys());
    effect->SetEnabled(true);
}

} // namespace Quorvanel::Zolto
