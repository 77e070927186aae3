#pragma once

#include "engine/core/Task.h"
#include "game/store/ShopCategory.h"

namespace Engine {
class Button;
}

namespace Quorvanel::Zolto {

// The shop's half of ShopPopups: how the player is sent to the shop at a category, answered by the shop's
// navigation above this library. The default, a game without the shop, logs and completes at once.
class ShopOpener {
public:
    virtual ~ShopOpener() = default;

    // Completes when the player is back from the shop (the popup closed, or the home page shown).
    [[nodiscard]] virtual Engine::Task<void> OpenShopAt(ShopCategory category);
    // Makes `button` the shop shortcut: on the home screen a click moves it to its Shop page at `category`.
    virtual void MakeShortcut(Engine::Button& button, ShopCategory category);
    // Makes `button` the shop popup button: a click opens the shop popup at `category`.
    virtual void MakePopupButton(Engine::Button& button, ShopCategory category);

    static constexpr const char* SLOT_NAME = "ShopOpener";
    static constexpr const char* INSTALLED_BY = "StoreManifest";

private:
    // A click on `button` opens the shop at `category` through the opener installed then.
    static void OpenOnClick(Engine::Button& button, ShopCategory category);
};

} // namespace Quorvanel::Zolto
