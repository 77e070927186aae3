/*
 * Decides at start whether the restore button stays, and if so connects it to the installed
 * PurchaseRestore.
 */
#include "game/home/RestoreIAPButtonHandler.h"

#include "engine/scene/SceneObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/tools/Slot.h"
#include "game/home/PurchaseRestore.h"

namespace Quorvanel::Zolto {

// Looked up on first use and then kept; a null result is not kept, so the next call searches
// again.
Engine::Button* RestoreIAPButtonHandler::Button() {
    if (button_ == nullptr)
        button_ = Owner().GetComponent<Engine::Button>();
    return button_;
}

void RestoreIAPButtonHandler::Start() {
    if (!Common::Slot<PurchaseRestore>::Get().NeedRestoreSupport()) {
        Engine::SceneObject::Destroy(&Owner());
        return;
    }
    if (auto* button = Button()) {
        clickSubscription_ = button->OnClick().Subscribe([] {
            Common::AnalyticsManager::TrackUIInteraction("restoreIAPButton");
            // The slot is asked at each tap, so an implementation installed after Start is the one
            // used.
            Common::Slot<PurchaseRestore>::Get().RestorePurchases().Forget();
        });
    }
}

} // namespace Quorvanel::Zolto
