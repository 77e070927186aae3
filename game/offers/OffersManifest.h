#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The offers: the flash offers' load step, the VIP membership and flash offer popups, and their openers.
class OffersManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
