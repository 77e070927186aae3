/*
 * Builds the shop popup's template and runs the popup from opening to closing. OpenAt gets the
 * popup from the UI manager, readies the ShopView inside it and awaits the close, so a caller's
 * own await spans the whole visit. The ad banner's state is noted in Awake because OnOpening hides
 * the banner, and OnClosed uses that note to decide whether to ask for it back.
 */
#include "game/shop/ShopPopup.h"

#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "framework/ads/AdsManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/ui/UIElementAnimations.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITemplates.h"
#include "game/presentation/UiTheme.h"
#include "game/rewards/RewardCounterTemplates.h"
#include "game/shop/ShopPackLook.h"

namespace Quorvanel::Zolto {

namespace {

using Engine::Color;
using Engine::UIFactory;

Engine::SceneObject* Build(Engine::SceneObject* parent) {
    auto* popup = Common::UITemplates::BeginElement<ShopPopup>(ShopPopup::TEMPLATE_PATH, parent,
                                                               Common::UIElementAnimations::Popup());
    Engine::SceneObject* root = &popup->Owner();
    UIFactory::AddImage(root, UiTheme::Veil());
    auto* panel = UIFactory::CreateBox(root, "Panel", {0, -40}, {1040, 1720}, ShopPackLook::Page(), 48);
    Common::LocalizedText::Localize(
        UIFactory::CreateLabel(panel, "Title", "SHOP", 72, ShopPackLook::Gold(), {-250, 780}, {400, 110},
                               Engine::TextAnchor::MiddleLeft, true),
        "Home/Page/Shop");
    RewardCounterTemplates::Wallet(panel, "CoinWallet", Consumable::Coin, "Icon_Coin", {170, 780});
    auto* close = UIFactory::CreateButton(panel, "CloseButton", "X", UiTheme::Coral(), Color::White(), 56);
    UIFactory::PlaceCentered(close, {440, 780}, {110, 110});
    popup->closeButton = Engine::WeakRef<Engine::Button>(close);
    auto* body = UIFactory::CreateObject("Body", panel);
    UIFactory::PlaceCentered(body, {0, -70}, {1040, 1560});
    // The view is instantiated from its own template, so ShopView's template has to be registered
    // by the time this popup is built.
    Engine::Resources::Instantiate(ShopView::TEMPLATE_PATH, body);
    return Common::UITemplates::Finish(popup);
}

} // namespace

void ShopPopup::RegisterTemplate() { Engine::Resources::RegisterTemplate(TEMPLATE_PATH, Build); }

Engine::Task<void> ShopPopup::OpenAt(ShopCategory category) {
    auto* popup = Common::UIManager::AddPopup<ShopPopup>(TEMPLATE_PATH);
    if (popup == nullptr)
        co_return;
    if (auto* view = popup->GetShopView()) {
        // Init has to come first: with the store ready it loads the view at once, while
        // GoToCategory does nothing on a view that is not loaded.
        view->Init();
        view->GoToCategory(category, false);
    }
    co_await popup->OpenAndWaitClose();
}

void ShopPopup::Awake() {
    BasePopup::Awake();
    displayBannerOnClose_ = Common::AdsManager::BannerIsShown();
    shopView_ = Engine::WeakRef<ShopView>(Owner().GetComponentInChildren<ShopView>(true));
}

void ShopPopup::Start() {
    if (auto* button = closeButton.Get())
        closeClicked_ = button->OnClick().Subscribe([this] { OnCloseClicked(); });
}

void ShopPopup::OnOpening() {
    BasePopup::OnOpening();
    Common::AdsManager::HideBanner();
}

void ShopPopup::OnCloseClicked() {
    // With the subscription dropped before the closing starts, a second tap on the button has no
    // effect.
    closeClicked_.Reset();
    Close();
}

void ShopPopup::OnClosed() {
    BasePopup::OnClosed();
    if (displayBannerOnClose_)
        Common::AdsManager::TryShowBanner();
}

void ShopPopup::OnDestroy() {
    // Covers a popup that is destroyed without its close button having been pressed.
    closeClicked_.Reset();
    BasePopup::OnDestroy();
}

} // namespace Quorvanel::Zolto
