#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"

#include <vector>

namespace Quorvanel::Zolto {

// The testers' tool for the notification paths: schedules a test notification with a redirection or
// with rewards, and runs the permission request directly or through the explanation popup. Every
// action checks the tester status itself; for anyone else the popup does nothing and closes.
class CheatNotifPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"CheatNotifPopup"};
    static constexpr const char* ASK_FOR_POPUP_PLACEMENT = "DoubleCrownExpired";
    static constexpr double TEST_NOTIF_DELAY_SECONDS = 5.0;

    static void RegisterTemplate();

    Engine::WeakRef<Engine::Button> notifWithRedirection;
    Engine::WeakRef<Engine::Button> notifWithReward;
    Engine::WeakRef<Engine::Button> authorizationRequestButton;
    Engine::WeakRef<Engine::Button> authorizationRequestWithAskForPopupButton;
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::InputField> timeSpanText;
    Engine::WeakRef<Engine::InputField> categoryText;
    Engine::WeakRef<Engine::Toggle> closeAppOnScheduleToggle;
    Engine::WeakRef<Engine::Toggle> syncBeforeRequestToggle;

    void Start() override;
    void OnDestroy() override;

    // The two test notifications, "TestRedirection" and "TestReward".
    void ScheduleTestNotification(bool withReward);
    Engine::Task<void> RequestAuthorization();
    Engine::Task<void> RequestAuthorizationWithAskForPopup();

private:
    static bool AllowedHere();
    void Unsubscribe();

    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto
