/*
 * Builds a notice holding both badges, then lets Start choose the one that fits the mode and
 * decide which events to follow. After that, Refresh only shows or hides the whole object, on a
 * save or a page change, and leaves the choice of badge alone.
 */
#include "game/store/page/FreeDiceBoosterNotifView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/localization/LocalizedText.h"
#include "framework/saves/SaveManager.h"
#include "game/home/screen/BaseHomeScreen.h"
#include "game/presentation/UiTheme.h"
#include "game/shop/ShopView.h"
#include "game/store/IAPManager.h"

namespace Quorvanel::Zolto {

using Engine::Color;
using Engine::UIFactory;

FreeDiceBoosterNotifView* FreeDiceBoosterNotifView::Create(Engine::SceneObject* parent, glm::vec2 centre) {
    auto* root = UIFactory::CreateObject("FreeDiceNotif", parent);
    UIFactory::PlaceCentered(root, centre, {110, 56});
    auto* view = root->AddComponent<FreeDiceBoosterNotifView>();
    auto* free = UIFactory::CreateBox(root, "FreeVisual", {0, 0}, {110, 56}, UiTheme::Success(), 28);
    // The badges ignore pointer hits, so a tap on one can reach the control beneath it.
    free->GetComponent<Engine::Image>()->raycastTarget = false;
    Common::LocalizedText::Localize(UIFactory::AddText(free, "Text", "FREE", 30, Color::White()),
                                    "Shop/FreeView")
        ->fontStyle = Engine::FontStyle::Bold;
    auto* dot = UIFactory::CreateBox(root, "RedDotVisual", {40, 14}, {36, 36}, UiTheme::Danger(), 18);
    dot->GetComponent<Engine::Image>()->raycastTarget = false;
    view->freeVisual = Engine::WeakRef<Engine::SceneObject>(free);
    view->redDotVisual = Engine::WeakRef<Engine::SceneObject>(dot);
    return view;
}

void FreeDiceBoosterNotifView::Start() {
    // Returns before any subscription is made, so nothing in this class shows the notice again.
    if (!IAPManager::FreeDiceNotificationEnabled()) {
        Owner().SetActive(false);
        return;
    }
    const bool shown = IAPManager::ShouldDisplayNotificationOnFreeDiceBooster();
    Owner().SetActive(shown);
    const auto follow = [this] { Refresh(); };
    if (IAPManager::LimitedFreeDicesEnabled()) {
        if (auto* free = freeVisual.Get())
            free->SetActive(true);
        if (auto* dot = redDotVisual.Get())
            dot->SetActive(false);
        // Followed even when the notice starts hidden, so a later save can bring it up.
        afterSave_ = Common::SaveManager::OnAfterSave().Subscribe(follow);
        return;
    }
    // In the other mode a notice that is not due at Start follows nothing, and this instance stays
    // hidden.
    if (!shown)
        return;
    if (auto* free = freeVisual.Get())
        free->SetActive(false);
    if (auto* dot = redDotVisual.Get())
        dot->SetActive(true);
    pageChanged_ = BaseHomeScreen::OnPageChanged().Subscribe([this](BaseHomeScreen::Page) { Refresh(); });
    // Inside a shop view the red dot is re-evaluated only on page changes; elsewhere each save
    // does it too.
    if (Owner().GetComponentInParent<ShopView>(true) == nullptr)
        afterSave_ = Common::SaveManager::OnAfterSave().Subscribe(follow);
}

void FreeDiceBoosterNotifView::Refresh() {
    Owner().SetActive(IAPManager::ShouldDisplayNotificationOnFreeDiceBooster());
}

// The callbacks hold a plain this pointer, so both subscriptions must end before the component is
// gone. Resetting one that Start never made is harmless.
void FreeDiceBoosterNotifView::OnDestroy() {
    afterSave_.Reset();
    pageChanged_.Reset();
}

} // namespace Quorvanel::Zolto
