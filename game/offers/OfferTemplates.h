#pragma once

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

class SubscriptionOfferTogglesGroup;
class SubscriptionPurchaseView;
class SubscriptionRewardsView;

// The code-built templates of the VIP membership offers and the flash offers, and the seam that makes
// the VIP offers reachable from the collection's VIP row (SubscriptionOffersOpener, the VIP offers' half
// of ShopPopups).
struct OfferTemplates {
    static void Register();
    // Fills the VIP offers' opener with the offers' own popup.
    static void FillSeams();

    static Engine::SceneObject* BuildSubscriptionOffersPopup(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildShopCartridge(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildStarterPackPopup(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildNoAdsPackPopup(Engine::SceneObject* parent);
    static Engine::SceneObject* BuildVIPSubscriptionPopup(Engine::SceneObject* parent);
};

} // namespace Quorvanel::Zolto
