/*
 * Awake records the gradient and its authored keys, design updates recolour the two end keys, and
 * disabling puts authored colours back. Both paths write through SetEndColors, which leaves the
 * keys between the ends as they are.
 */
#include "game/events/UpdateGradient2WithEventDesign.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Zolto {

void UpdateGradient2WithEventDesign::Awake() {
    if (auto* found = Owner().GetComponent<Engine::UIGradient>()) {
        gradient = Engine::WeakRef<Engine::UIGradient>(found);
        // Copied before any design is applied; these are the fallback for missing event colours
        // and the source for the restore.
        originalColorKeys = found->ColorKeys();
    }
}

void UpdateGradient2WithEventDesign::OnUpdateDesign(const std::optional<std::string>& eventIDWithoutYear) {
    if (!eventIDWithoutYear) {
        // Without an edition both ends turn white, not the authored colours.
        SetEndColors(Engine::Color::White(), Engine::Color::White());
        return;
    }
    // a colour the config cannot give keeps the authored one
    const bool authored = originalColorKeys.size() >= 2;
    // Each end falls back on its own, so one event colour can be combined with one authored
    // colour; white stands in when fewer than two keys were recorded.
    const Engine::Color authoredFirst = authored ? originalColorKeys.front().color : Engine::Color::White();
    const Engine::Color authoredLast = authored ? originalColorKeys.back().color : Engine::Color::White();
    SetEndColors(
        EventDesignResources::TryGetEventColorFromConfig(*eventIDWithoutYear, gradientStartColorType, this)
            .value_or(authoredFirst),
        EventDesignResources::TryGetEventColorFromConfig(*eventIDWithoutYear, gradientEndColorType, this)
            .value_or(authoredLast));
}

void UpdateGradient2WithEventDesign::OnBecomesDisabled() {
    // An authored gradient has at least two keys; with fewer there is nothing to restore.
    if (originalColorKeys.size() >= 2)
        SetEndColors(originalColorKeys[0].color, originalColorKeys[1].color);
}

void UpdateGradient2WithEventDesign::SetEndColors(const Engine::Color& first, const Engine::Color& last) {
    Engine::UIGradient* effect = gradient.Get();
    // front() and back() need at least one key. With exactly one, both are the same key and the
    // last colour wins.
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
