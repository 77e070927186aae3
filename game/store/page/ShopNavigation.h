#pragma once

#include "engine/core/Task.h"
#include "game/store/ShopCategory.h"
#include "game/store/ShopOpener.h"

#include <glm/glm.hpp>

#include <memory>

namespace Engine {
class SceneObject;
}

namespace Quorvanel::Zolto {

// How the player is sent to the shop at a category: on the home screen its Shop page, elsewhere the shop
// popup.
class ShopNavigation {
public:
    static constexpr const char* FREE_DICE_TAB_NOTICE = "FreeDiceNotif";
    // Where the notice sits on the home's Shop tab, from the tab's centre.
    static constexpr glm::vec2 TAB_NOTICE_CENTRE{40, 46};
    // The "+" of the home's coin wallet: a shop shortcut to the Shop page's Coins.
    static constexpr const char* COIN_SHORTCUT = "ShopShortcutButton";

    // Installs the free-roll notice on the home's Shop tab and the shop shortcut on the home's coin wallet.
    static void Install();
    // OpenShopAt as the shop's half of ShopPopups.
    static std::shared_ptr<ShopOpener> Opener();
    // Adds the shortcut to the "Coins" pill of the home's wallets.
    static void AddCoinShortcut(Engine::SceneObject* wallets);
    // Completes when the Shop page is shown (home screen) or when the popup closes.
    [[nodiscard]] static Engine::Task<void> OpenShopAt(ShopCategory category);
    // The home screen's Shop page at the category; false (nothing done) when the home screen is not current.
    [[nodiscard]] static Engine::Task<bool> TryMoveHomeToShop(ShopCategory category);
};

} // namespace Quorvanel::Zolto
