/*
 * Turns a click on the owner's button into a move to the shop page at targetCategory. Without a
 * home screen the click does nothing and is not recorded.
 */
#include "game/store/page/ShopShortcutButton.h"

#include "engine/ui/Button.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/ui/UIManager.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/store/page/ShopNavigation.h"

namespace Quorvanel::Zolto {

void ShopShortcutButton::Start() {
    if (auto* button = Owner().GetComponent<Engine::Button>())
        clicked_ = button->OnClick().Subscribe([this] {
            BaseHomeScreen* home = nullptr;
            if (!Common::UIManager::TryGetScreen(home))
                return;
            Common::AnalyticsManager::TrackUIInteraction(INTERACTION_NAME);
            ShopNavigation::TryMoveHomeToShop(targetCategory).Forget();
        });
}

// The click handler captures this, so its subscription must not outlast the component.
void ShopShortcutButton::OnDestroy() { clicked_.Reset(); }

} // namespace Quorvanel::Zolto
