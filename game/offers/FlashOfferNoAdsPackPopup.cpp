/*
 * Fills the popup in two independent halves, the bundle's view and the plain remove-ads product,
 * when the base class finds the store initialised. A half whose pack is not available is left as
 * it stands, while an exception from either half is logged and closes the popup.
 */
#include "game/offers/FlashOfferNoAdsPackPopup.h"

#include "framework/tools/Log.h"
#include "game/store/IAPLoader.h"
#include "game/store/IAPManager.h"

#include <exception>

namespace Quorvanel::Zolto {

namespace {
// An exception_ptr can be read only by rethrowing it, and it must not be null; the caller sits
// inside a catch block, so it has one.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}
} // namespace

void FlashOfferNoAdsPackPopup::Initialize() {
    try {
        InitializeContent();
    } catch (...) {
        Common::Log::Error("We can't initialize the NoAdsFlashOfferPopup. Reason: " +
                           Describe(std::current_exception()) + ". Check the IAP config and GPlayConsole " +
                           IAPLoader::REMOVE_ADS_SIMPLE_PACK_PREFIX + " product.");
        Close();
    }
    // Set after a failure or an early return too: it tells that the attempt is over, not that both
    // halves are filled.
    isInitialized_ = true;
}

void FlashOfferNoAdsPackPopup::InitializeContent() {
    auto& store = IAPManager::Instance();
    std::vector<IAPConfig> packs;
    if (store.IsPackAvailable(IAPLoader::NO_ADS_PACK_PREFIX) &&
        IAPLoader::Instance().TryToGetAvailablePackConfig(IAPLoader::NO_ADS_PACK_PREFIX, packs)) {
        if (auto* view = noAdsPackView.Get())
            view->Init(packs.front());
    }
    // Both lookups share this vector, so emptying it keeps the front() below from reading a
    // leftover bundle config.
    packs.clear();
    if (!store.IsPackAvailable(IAPLoader::REMOVE_ADS_SIMPLE_PACK_PREFIX) ||
        !IAPLoader::Instance().TryToGetAvailablePackConfig(IAPLoader::REMOVE_ADS_SIMPLE_PACK_PREFIX, packs))
        return;
    const std::string id = packs.front().Id;
    Platform::StoreProduct product;
    if (!store.TryGetProductFromId(id, product)) {
        Common::Log::Warning("We didn't found a product with id " + id + ".");
        return;
    }
    simpleRemoveAdsProduct_ = product;
    if (auto* price = simpleRemoveAdsPrice.Get())
        price->SetText(product.localizedPriceString);
    // The handler holds its own copy of the id, because packs is gone by the time of a click.
    if (auto* button = simpleRemoveAdsBuyButton.Get())
        simpleRemoveAdsClicked_ =
            button->OnClick().Subscribe([id] { IAPManager::Instance().BuyProduct(id); });
}

void FlashOfferNoAdsPackPopup::OnDestroy() {
    FlashOfferPopup::OnDestroy();
    simpleRemoveAdsClicked_.Reset();
}

} // namespace Quorvanel::Zolto
