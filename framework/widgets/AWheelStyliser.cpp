/*
 * Resizes the wheel to the number of styles, then copies each style to the sector with the same
 * index. Derived classes supply the wheel and the styles.
 */
#include "framework/widgets/AWheelStyliser.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Quorvanel::Common {

void AWheelStyliser::ApplyStyle() {
    auto* target = Wheel();
    if (target == nullptr) {
        throw Engine::InvalidOperationException("The styliser has no wheel. Action: set its wheel");
    }
    const auto& styles = SectorStyles();
    // Must come before the loop, which fetches a sector for every style index.
    target->SetNSector(static_cast<int>(styles.size()));
    for (size_t i = 0; i < styles.size(); ++i) {
        auto* sector = target->GetSectorAt(static_cast<int>(i));
        sector->color = styles[i].color;
        // Marks the sector for redrawing with its new colour.
        sector->SetVerticesDirty();
        if (auto* icon = sector->Owner().GetComponentInChildren<Engine::Image>(true)) {
            icon->sprite = styles[i].iconSprite;
        }
    }
}

void AWheelStyliser::ApplyStyleForSelectedChallenge(int /*selectedIndex*/) {
    throw Engine::NotImplementedException();
}

} // namespace Quorvanel::Common
