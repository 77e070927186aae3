#pragma once

#include "engine/scene/Component.h"
#include "framework/widgets/IStyliser.h"
#include "framework/widgets/UIAnnulusSectorWheel.h"
#include "framework/widgets/WheelSectorStyle.h"

#include <vector>

namespace Quorvanel::Common {

// Gives a wheel one sector per style, each with the style's colour and icon.
class AWheelStyliser : public Engine::Component, public IStyliser {
public:
    virtual UIAnnulusSectorWheel* Wheel() const = 0;
    virtual const std::vector<WheelSectorStyle>& SectorStyles() const = 0;

    void ApplyStyle() override;
    // Not supported by the base: raises a not-implemented error.
    void ApplyStyleForSelectedChallenge(int selectedIndex) override;
};

} // namespace Quorvanel::Common
