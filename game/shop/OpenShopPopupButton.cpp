/*
 * Starts, on a click, the coroutine that opens the shop popup and waits for it to close; a flag
 * held across the wait drops the clicks that come meanwhile.
 */
#include "game/shop/OpenShopPopupButton.h"

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/shop/ShopPopup.h"

namespace Quorvanel::Zolto {

void OpenShopPopupButton::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clicked_ = button->OnClick().Subscribe([this] { OpenShop().Forget(); });
}

Engine::Task<void> OpenShopPopupButton::OpenShop() {
    // fast repeated taps open one popup
    if (opening_)
        co_return;
    opening_ = true;
    // The component may be destroyed while the popup is open, so after the wait the flag is
    // cleared through a weak reference.
    Engine::WeakRef<OpenShopPopupButton> self(this);
    Common::AnalyticsManager::TrackUIInteraction(INTERACTION_NAME);
    co_await ShopPopup::OpenAt(targetCategory);
    if (auto* live = self.Get())
        live->opening_ = false;
}

void OpenShopPopupButton::OnDestroy() { clicked_.Reset(); }

} // namespace Quorvanel::Zolto
