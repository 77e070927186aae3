#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/home/RestoreIAPButtonHandler.h"

#include <vector>

namespace Quorvanel::Zolto {

// The settings panel, opened from the home screen and from every match screen: continue and close,
// a way home (not on the home or tutorial screens), the cloud account's sign-in or sign-out, the store's
// subscription management and purchase restore. Only the first button press counts.
class PausePopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"PausePopup"};
    static constexpr const char* VIP_SUBSCRIPTION_ENABLED_KEY = "VIPSubscriptionEnabled";

    static void RegisterTemplate();

    Engine::WeakRef<Engine::Button> homeButton;
    Engine::WeakRef<Engine::SceneObject> manageGooglePlaySubscriptionsButton;
    Engine::WeakRef<Engine::SceneObject> manageAppleStoreSubscriptionsButton;
    Engine::WeakRef<Engine::Button> continueButton;
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Button> signInButton;
    Engine::WeakRef<Engine::Button> signOutButton;
    Engine::WeakRef<RestoreIAPButtonHandler> restoreIAPButton;

    // Refreshes the rows for the current screen and sign-in state, then opens and waits.
    Engine::Task<bool> OpenAndWaitClose() override;
    void UpdateView();

    void Start() override;

private:
    void StopListening();
    void CloseWith(const char* interaction);
    void SignIn();
    void SignOut();
    void GoHome();
    [[nodiscard]] static Engine::Task<void> GoHomeRoutine();

    std::vector<Engine::Subscription> buttonSubscriptions_;
    Engine::Subscription authSubscription_;
};

} // namespace Quorvanel::Zolto
