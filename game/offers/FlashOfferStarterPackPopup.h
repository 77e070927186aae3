#pragma once

#include "game/offers/FlashOfferPopup.h"
#include "game/shop/IAPBundlePackView.h"

namespace Quorvanel::Zolto {

// The starter pack as a flash offer: the store's current starter pack, if there is one.
class FlashOfferStarterPackPopup : public FlashOfferPopup {
public:
    Engine::WeakRef<IAPBundlePackView> starterPackView;

protected:
    void Initialize() override;
};

} // namespace Quorvanel::Zolto
