/*
 * Passes the store's current starter pack to its view; without one the view stays untouched, yet
 * the popup counts as initialised.
 */
#include "game/offers/FlashOfferStarterPackPopup.h"

#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

void FlashOfferStarterPackPopup::Initialize() {
    if (const auto starterPack = IAPManager::Instance().CurrentStarterPack()) {
        if (auto* view = starterPackView.Get())
            view->Init(*starterPack);
    }
    isInitialized_ = true;
}

} // namespace Quorvanel::Zolto
