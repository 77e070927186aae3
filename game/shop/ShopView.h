#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/timing/DateTime.h"
#include "framework/tools/TemplateKey.h"
#include "framework/widgets/ScrollRectTools.h"
#include "game/shop/IAPMainShopBundlePackView.h"
#include "game/shop/NavigationBar.h"
#include "game/shop/ShopCategoryContainer.h"
#include "game/store/ShopPopups.h"
#include "platform/store/Store.h"

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The shop: offers, extra-roll packs and coin packs in one vertical scroll, with a segmented bar that
// scrolls to a category. It shows a loading look while the store starts, a no-connection look after
// iAPInitializationTimeOutSeconds, and is built once, when the store is ready (later catalogue updates do
// not rebuild it). Starter and no-ads packs wait until the tutorial is completed.
class ShopView : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"ShopView"};
    static inline const Common::TemplateKey SUBSCRIPTION_CARTRIDGE_TEMPLATE{"ShopCartridgeNoAdsSubscription"};
    static constexpr const char* LEAVE_EVENT_NAME = "leave_main_shop";
    static constexpr const char* TRY_TO_PURCHASE_EVENT_NAME = "iap_try_to_purchase";
    static constexpr const char* VIP_CHEST_NAME = "VipChest";

    static void RegisterTemplate();
    // The switch of the VIP membership cartridge among the offers (template SUBSCRIPTION_CARTRIDGE_TEMPLATE):
    // the offers' manifest turns it on and lists the template among those it opens, so a missing template
    // fails the start-up check. Off at start and at the test resets: the offers show no cartridge.
    static void SetSubscriptionCartridgeEnabled(bool enabled);
    static bool SubscriptionCartridgeEnabled();
    static const char* CategoryName(ShopCategory category);
    static std::optional<ShopCategory> CategoryNamed(const std::string& name);
    // The pack kind is on sale, and the starter and no-ads packs only once the tutorial is completed.
    static bool CanBuyPackWithId(const std::string& id);

    Engine::WeakRef<NavigationBar> navigationBar;
    Engine::WeakRef<Engine::ScrollRect> scrollView;
    Engine::WeakRef<Common::ScrollRectTools> shopCategoriesScroll;
    std::vector<Engine::WeakRef<ShopCategoryContainer>> shopCategoryContainers;
    Engine::WeakRef<Engine::SceneObject> offerPacksScrollContent;
    Engine::WeakRef<Engine::SceneObject> dicePacksScrollContent;
    Engine::WeakRef<Engine::SceneObject> coinPacksScrollContent;
    Engine::WeakRef<Engine::SceneObject> offerPacksScrollContainer;
    Engine::WeakRef<Engine::SceneObject> dicePacksScrollContainer;
    Engine::WeakRef<Engine::SceneObject> coinPacksScrollContainer;
    Engine::WeakRef<Engine::SceneObject> loadingInformation;
    Engine::WeakRef<Engine::SceneObject> wifiInformation;
    float timeToScroll = 0.5f;
    float iAPInitializationTimeOutSeconds = 5.0f;

    // Called by the host right after creation: follows the store until it is ready.
    void Init();
    // Ignored until the view is loaded.
    void GoToCategory(ShopCategory category, bool goProgressively);
    bool IsLoaded() const { return isLoaded_; }
    bool MadePurchase() const { return madePurchase_; }
    void OnPageSelect();
    // Sends "leave_main_shop" (whether a purchase was made since the last leave, and the time spent).
    void OnPageUnselect();

    void Update() override;
    void OnDestroy() override;

private:
    void UpdateView();
    void SetLoaded();
    void SetLoading();
    void SetNoWifi();
    void ShowOnly(Engine::SceneObject* shown);
    void CreateSimplePacks(const std::string& id, Engine::SceneObject* parent);
    void CreateFreeDicePack();
    // The VIP chest of a member and the membership pack; whether either was made.
    bool CreateSubscriptionPack();
    // The VIP daily chest, once, for a member.
    bool CreateVipChestIfMember();
    IAPMainShopBundlePackView* CreateOfferPack(const std::string& id, Engine::SceneObject* parent);
    void ReevaluateOffers();
    void OnPurchaseCompleted(const Platform::StoreProduct& product);
    void OnCartridgeClicked(const Platform::StoreProduct& product);
    void WatchCartridge(Engine::EventSource<const Platform::StoreProduct&>& clicked);
    void LayoutContents();
    bool OffersEnabled() const;
    ShopCategory DefaultCategory() const;
    void CenterOnFocusedCategory(ShopCategory category, bool goProgressively);
    // The bar follows the list as the player scrolls it: its highlight goes to the category shown.
    void FollowTheList();
    // The last shown category whose top has passed the upper third of the viewport (the first one
    // before that, the last one at the list's end); none before the list is laid out.
    std::optional<ShopCategory> CategoryShown() const;

    Engine::WeakRef<IAPMainShopBundlePackView> starterPackOffer_;
    Engine::WeakRef<IAPMainShopBundlePackView> noAdsPackOffer_;
    bool madePurchase_ = false;
    Common::DateTime timeOnFocus_;
    float elapsedTime_ = 0;
    bool waitingForIAPInitialization_ = false;
    bool isLoaded_ = false;
    bool initialized_ = false;
    Engine::Subscription storeStateUpdated_;
    Engine::Subscription purchaseCompleted_;
    Engine::Subscription segmentSelected_;
    Engine::Subscription listScrolled_;
    // The category the bar's highlight shows; the list is being placed by the view itself (not followed).
    std::optional<ShopCategory> onTheBar_;
    bool placingTheList_ = false;
    std::vector<Engine::Subscription> cartridgeClicks_;
};

} // namespace Quorvanel::Zolto
