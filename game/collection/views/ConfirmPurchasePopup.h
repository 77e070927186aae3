#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/collection/views/CollectionItemPopupLayout.h"

#include <string>

namespace Quorvanel::Zolto {

// Asks whether to buy a coin item, showing it with its price. The answer comes once the popup has
// closed: Accepted by the buy button, Canceled by the close button or when the popup goes without
// either. Opening it clears the item's red dot, whatever the answer.
class ConfirmPurchasePopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"ConfirmPurchasePopup"};
    // The question names the item ({itemName}) and its price ({0}).
    static constexpr const char* PRICE_TEMPLATE = "Unlock {itemName} for {0} coins?";

    enum class PurchaseResult { Canceled = 0, Accepted = 1 };

    static void RegisterTemplate();
    // Creates the popup and opens it; Canceled at once when it cannot be created.
    static Engine::Task<PurchaseResult> Open(std::string kind, CollectionItemPtr item);

    CollectionItemPopupLayout layout;

    PopupWaitMode WaitMode() const override { return PopupWaitMode::WAIT_UNTIL_CLOSED; }
    Engine::Task<PurchaseResult> OpenAndWaitClose(const std::string& kind, const CollectionItemModel& item);
    void OnDestroy() override;

private:
    void Answer(PurchaseResult result);

    Engine::TaskCompletionSource<PurchaseResult> purchaseCompletionSource_;
    PurchaseResult answer_ = PurchaseResult::Canceled;
    bool answered_ = false;
    Engine::Subscription closeClicked_;
    Engine::Subscription buyClicked_;
};

} // namespace Quorvanel::Zolto
