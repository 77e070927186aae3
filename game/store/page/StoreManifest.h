#pragma once

#include "framework/ui/FeatureManifest.h"

namespace Quorvanel::Zolto {

// The shop: the purchase service (with the desktop store's confirmation popup), the shop popup and the
// home's Shop page, the free extra rolls offer, and the way other screens open the shop.
class StoreManifest {
public:
    static Common::FeatureManifest Build();
};

} // namespace Quorvanel::Zolto
