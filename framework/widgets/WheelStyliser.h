#pragma once

#include "framework/widgets/AWheelStyliser.h"

#include <vector>

namespace Quorvanel::Common {

// The editor-set styliser: a wheel and its sector styles.
class WheelStyliser : public AWheelStyliser {
public:
    UIAnnulusSectorWheel* wheel = nullptr;
    std::vector<WheelSectorStyle> _sectorStyles;

    UIAnnulusSectorWheel* Wheel() const override { return wheel; }
    const std::vector<WheelSectorStyle>& SectorStyles() const override { return _sectorStyles; }
};

} // namespace Quorvanel::Common
