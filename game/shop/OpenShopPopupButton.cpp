#include "game/shop/OpenShopPopupButton.h"

#include "engine/ui/Button.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/shop/ShopPopup.h"

namespace Quorvanel::Zolto {

void OpenShopPopupButton::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clicked_ = button->OnClick().Subscribe([this] {
            Common::AnalyticsManager::TrackUIInteraction(INTERACTION_NAME);
            ShopPopup::OpenAt(targetCategory).Forget();
        });
}

void OpenShopPopupButton::OnDestroy() { clicked_.Reset(); }

} // namespace Quorvanel::Zolto
