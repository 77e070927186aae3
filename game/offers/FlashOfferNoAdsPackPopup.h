#pragma once

#include "engine/ui/Text.h"
#include "game/offers/FlashOfferPopup.h"
#include "game/shop/IAPBundlePackView.h"
#include "platform/store/Store.h"

#include <optional>

namespace Quorvanel::Zolto {

// The no-ads bundle as a flash offer, beside the plain remove-ads product with its own price and button.
// A content it cannot build closes the popup.
class FlashOfferNoAdsPackPopup : public FlashOfferPopup {
public:
    Engine::WeakRef<IAPBundlePackView> noAdsPackView;
    Engine::WeakRef<Engine::Text> simpleRemoveAdsPrice;
    Engine::WeakRef<Engine::Button> simpleRemoveAdsBuyButton;

    const std::optional<Platform::StoreProduct>& SimpleRemoveAdsProduct() const {
        return simpleRemoveAdsProduct_;
    }

    void OnDestroy() override;

protected:
    void Initialize() override;

private:
    void InitializeContent();

    std::optional<Platform::StoreProduct> simpleRemoveAdsProduct_;
    Engine::Subscription simpleRemoveAdsClicked_;
};

} // namespace Quorvanel::Zolto
