#pragma once

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class SubscriptionOfferTogglesGroup;
class SubscriptionPurchaseView;
class SubscriptionRewardsView;

// The code-built templates of the VIP membership offers and the flash offers, and the seams that make
// them reachable: the collection's VIP row (through SubscriptionOffersOpener, the VIP offers' half of
// ShopPopups) and the game flow's flash offers (through FlashOfferPopups).
struct OfferTemplates {
    static void Register();
    // Fills both seams with the offers' own popups.
    static void FillSeams();

    static Engine::SceneObject* BuildSubscriptionOffersPopup(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildShopCartridge(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildStarterPackPopup(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildNoAdsPackPopup(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildVIPSubscriptionPopup(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
