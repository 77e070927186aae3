/*
 * Describes the offers feature to the framework as data: a load step for the flash offers, the
 * template registration, and the seams through which the shop and the game flow reach the offers.
 */
#include "game/offers/OffersManifest.h"

#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Slot.h"
#include "game/app/FlashOfferPopups.h"
#include "game/app/LoadStepKeys.h"
#include "game/offers/FlashOffersLoader.h"
#include "game/offers/OfferTemplates.h"
#include "game/offers/SubscriptionShopView.h"
#include "game/shop/ShopView.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

// The flash offers load only with both of their switches on.
Engine::Task<void> InitializeFlashOffersIfEnabled() {
    // The switches are read when the step runs. With either one off the step still completes, just
    // without initializing the loader.
    if (!Common::RemoteConfigManager::GetBool("shopFlashOffersEnabled") ||
        !Common::RemoteConfigManager::GetBool("shopFlashOffersInGameFlowEnabled"))
        co_return;
    co_await FlashOffersLoader::Instance().Initialize();
}

// The game flow's flash offers are the loader's.
class LoaderFlashOfferPopups final : public FlashOfferPopups {
public:
    Engine::Task<void> TryToOpenFlashOfferPopups(GameFlowLocation location) override {
        return FlashOffersLoader::Instance().TryToOpenFlashOfferPopups(location);
    }
};

} // namespace

Common::FeatureManifest OffersManifest::Build() {
    using namespace LoadSteps;
    return {
        .name = "OffersManifest",
        .loadSteps = {{FLASH_OFFERS, &InitializeFlashOffersIfEnabled, {REMOTE_CONFIG, IAP}}},
        .registerTemplates = &OfferTemplates::Register,
        .fillSeams =
            [] {
                // Besides the two openers, this turns on the membership's cartridge in the shop,
                // whose template is listed below.
                OfferTemplates::FillSeams();
                Common::Slot<FlashOfferPopups>::Fill(std::make_shared<LoaderFlashOfferPopups>());
                ShopView::SetSubscriptionCartridgeEnabled(true);
            },
        .opensTemplates = {SubscriptionShopView::TEMPLATE_PATH},
    };
}

} // namespace Quorvanel::Zolto
