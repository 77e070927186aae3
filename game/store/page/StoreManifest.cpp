#include "game/store/page/StoreManifest.h"

#include "framework/configs/RemoteConfigManager.h"
#include "framework/tools/Slot.h"
#include "game/app/LoadStepKeys.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/home/screen/FreeBoostersOffer.h"
#include "game/home/screen/HomePageContents.h"
#include "game/shop/FreeBoostersPopup.h"
#include "game/shop/ShopPopup.h"
#include "game/shop/ShopView.h"
#include "game/store/DesktopStoreConfirmationPopup.h"
#include "game/store/IAPManager.h"
#include "game/store/ShopOpener.h"
#include "game/store/ShopPopups.h"
#include "game/store/page/ShopNavigation.h"
#include "game/store/page/ShopPage.h"

#include <memory>

namespace Quorvanel::Zolto {

namespace {

// The shop's services start only with the shop switched on.
Engine::Task<void> InitializeStoreIfShopEnabled() {
    if (!Common::RemoteConfigManager::GetBool("shopEnabled"))
        co_return;
    DesktopStoreConfirmationPopup::Install();
    co_await IAPManager::Instance().Initialize();
}

// Leaving the shop page offers the free boosters' popup.
class ShopFreeBoostersOffer final : public FreeBoostersOffer {
public:
    Engine::Task<void> Show() override { return FreeBoostersPopup::TryOpenAndWaitClose(); }
};

} // namespace

Common::FeatureManifest StoreManifest::Build() {
    using namespace LoadSteps;
    return {
        .name = "StoreManifest",
        .loadSteps = {{IAP,
                       &InitializeStoreIfShopEnabled,
                       {REMOTE_CONFIG, UNLOCKABLES, ZOLTO_SERVER, REWARDS}}},
        .registerTemplates =
            [] {
                HomePageContents::Install(BaseHomeScreen::Page::Shop, &ShopPage::Build);
                // the shop page and the shop popup each show the one shop view
                ShopView::RegisterTemplate();
                ShopPopup::RegisterTemplate();
                DesktopStoreConfirmationPopup::RegisterTemplate();
                ShopNavigation::Install();
                FreeBoostersPopup::RegisterTemplate();
            },
        .fillSeams =
            [] {
                // the default opens the shop through the shop's navigation, the VIP offers through theirs
                Common::Slot<ShopPopups>::Fill(std::make_shared<ShopPopups>());
                Common::Slot<ShopOpener>::Fill(ShopNavigation::Opener());
                Common::Slot<FreeBoostersOffer>::Fill(std::make_shared<ShopFreeBoostersOffer>());
            },
        .opensTemplates = {ShopPopup::TEMPLATE_PATH, ShopView::TEMPLATE_PATH,
                           FreeBoostersPopup::TEMPLATE_PATH, DesktopStoreConfirmationPopup::TEMPLATE_PATH},
    };
}

} // namespace Quorvanel::Zolto
