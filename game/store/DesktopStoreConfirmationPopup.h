#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "platform/store/Store.h"

namespace Quorvanel::Zolto {

// The desktop store's own confirmation of a purchase, plainly marked as the stand-in: no money
// moves. The answer is the first button pressed; a popup destroyed before any press declines.
class DesktopStoreConfirmationPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"DesktopStoreConfirmationPopup"};
    static constexpr const char* STAND_IN_NOTICE = "Desktop store stand-in: no money moves";

    static void RegisterTemplate();
    // Makes this popup the desktop store's confirmation.
    static void Install();
    static Engine::Task<bool> Ask(const Platform::StoreProduct& product);

    Engine::WeakRef<Engine::Text> productText;
    Engine::WeakRef<Engine::Text> priceText;
    Engine::WeakRef<Engine::Button> buyButton;
    Engine::WeakRef<Engine::Button> cancelButton;

    Engine::Task<bool> OpenAndWaitClose(const Platform::StoreProduct& product);
    void OnDestroy() override;

private:
    void Answer(bool buy);

    Engine::TaskCompletionSource<bool> result_;
    Engine::Subscription buySubscription_;
    Engine::Subscription cancelSubscription_;
};

} // namespace Quorvanel::Zolto
