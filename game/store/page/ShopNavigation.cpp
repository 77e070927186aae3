/*
 * Routes each request for the shop through OpenShopAt, which tries the home screen first and opens
 * the popup only when there is no home screen to move. Opener wraps that route in the ShopOpener
 * interface, while Install registers the builders that put the notice and the coin shortcut on the
 * home screen. The shortcut buttons made here carry only a target category.
 */
#include "game/store/page/ShopNavigation.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/home/screen/HomePageContents.h"
#include "game/shop/OpenShopPopupButton.h"
#include "game/shop/ShopPopup.h"
#include "game/store/page/FreeDiceBoosterNotifView.h"
#include "game/store/page/ShopPage.h"
#include "game/store/page/ShopShortcutButton.h"

namespace Quorvanel::Zolto {

namespace {

// Holds no state of its own, so Opener can make a fresh one on each call.
class NavigationShopOpener final : public ShopOpener {
public:
    Engine::Task<void> OpenShopAt(ShopCategory category) override {
        return ShopNavigation::OpenShopAt(category);
    }
    void MakeShortcut(Engine::Button& button, ShopCategory category) override {
        button.Owner().AddComponent<ShopShortcutButton>()->targetCategory = category;
    }
    void MakePopupButton(Engine::Button& button, ShopCategory category) override {
        button.Owner().AddComponent<OpenShopPopupButton>()->targetCategory = category;
    }
};

} // namespace

std::shared_ptr<ShopOpener> ShopNavigation::Opener() { return std::make_shared<NavigationShopOpener>(); }

void ShopNavigation::Install() {
    // the free-roll notice also points at the home's Shop tab
    HomePageContents::InstallTabWidget(
        BaseHomeScreen::Page::Shop, FREE_DICE_TAB_NOTICE,
        [](Engine::SceneObject* tab) { FreeDiceBoosterNotifView::Create(tab, TAB_NOTICE_CENTRE); });
    HomePageContents::InstallWalletWidget(COIN_SHORTCUT, &AddCoinShortcut);
}

void ShopNavigation::AddCoinShortcut(Engine::SceneObject* wallets) {
    Engine::SceneObject* coins = wallets != nullptr ? wallets->FindChild("Coins") : nullptr;
    // Wallets that are null or have no "Coins" child are left as they were.
    if (coins == nullptr)
        return;
    Engine::Button* button = Engine::UIFactory::CreateButton(
        coins, COIN_SHORTCUT, "+", Engine::Color(0.35f, 0.8f, 0.4f, 1), Engine::Color::White(), 48);
    Engine::UIFactory::PlaceCentered(button, {112, 0}, {64, 64});
    // A radius of 32 is half of the 64 unit side, which turns the square button into a circle.
    if (auto* image = button->Owner().GetComponent<Engine::Image>())
        image->cornerRadius = 32;
    button->Owner().AddComponent<ShopShortcutButton>()->targetCategory = ShopCategory::Coins;
    // the whole pill leads to the coins too: a tap on the amount is a tap on its "+"
    auto* pill = coins->AddComponent<Engine::Button>();
    // The pill's own image becomes the graphic of the new button, so no extra image is laid over
    // the amount.
    pill->SetTargetGraphic(coins->GetComponent<Engine::Image>());
    coins->AddComponent<ShopShortcutButton>()->targetCategory = ShopCategory::Coins;
}

Engine::Task<bool> ShopNavigation::TryMoveHomeToShop(ShopCategory category) {
    BaseHomeScreen* home = nullptr;
    if (!Common::UIManager::TryGetScreen(home))
        co_return false;
    // The home screen may be destroyed while the move is awaited, so the raw pointer must not be
    // used after it; the weak reference is asked again instead.
    Engine::WeakRef<BaseHomeScreen> alive(home);
    co_await home->MoveToPage(BaseHomeScreen::Page::Shop);
    ShopPage* page = nullptr;
    if (auto* screen = alive.Get(); screen != nullptr && screen->TryGetPage(page))
        page->GoToCategory(category);
    // True even if the screen has gone or has no shop page by now: the home screen took the
    // request, and false would make OpenShopAt open the popup as well.
    co_return true;
}

Engine::Task<void> ShopNavigation::OpenShopAt(ShopCategory category) {
    const bool movedHome = co_await TryMoveHomeToShop(category);
    // Reached only when no home screen was found, so one request never leads to both the page and
    // the popup.
    if (!movedHome)
        co_await ShopPopup::OpenAt(category);
}

} // namespace Quorvanel::Zolto
