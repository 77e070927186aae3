/*
 * Builds a pack card for a store product, fills in its texts at Init and starts the purchase on a
 * tap. It relies on SimplePackView for the card, the buttons and the stored entry, and adds the
 * price text and the product.
 */
#include "game/shop/IAPSimplePackView.h"

#include "engine/ui/UIFactory.h"
#include "game/shop/ShopPackList.h"
#include "game/shop/ShopPackLook.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

IAPSimplePackView* IAPSimplePackView::Create(Engine::SceneObject* parent, const std::string& name,
                                             glm::vec2 centre, glm::vec2 size, Engine::Color cardColor) {
    auto* root = Engine::UIFactory::CreateObject(name, parent);
    Engine::UIFactory::PlaceCentered(root, centre, size);
    auto* view = root->AddComponent<IAPSimplePackView>();
    BuildCard(*view, size, "", "", ShopPackLook::PriceButton(), cardColor);
    // The price is the button's own label, and it must be found before Init writes to it.
    if (auto* tap = view->button.Get())
        view->packPrice =
            Engine::WeakRef<Engine::Text>(tap->Owner().GetComponentInChildren<Engine::Text>(true));
    return view;
}

void IAPSimplePackView::Init(const IAPConfig& config, int indexInList) {
    // The base runs first, since config_ is read right after it.
    SimplePackView::Init(config, indexInList);
    if (!IAPManager::Instance().TryGetProductFromId(config_.Id, product_))
        return;
    if (auto* title = packTitle.Get())
        title->SetText(ShopPackList::TitleWithoutGameName(product_.localizedTitle));
    if (auto* price = packPrice.Get())
        price->SetText(product_.localizedPriceString);
}

void IAPSimplePackView::Button_OnClick() {
    PlayClickParticles();
    // Listeners hear of the tap before the purchase starts.
    buttonClickedEvent_.Invoke(product_);
    IAPManager::Instance().BuyProduct(config_.Id);
}

void IAPSimplePackView::OnDestroy() {
    SimplePackView::OnDestroy();
    buttonClickedEvent_.Clear();
}

} // namespace Quorvanel::Zolto
