#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/cloud/ThirdPartLoginProvider.h"

namespace Quorvanel::Zolto {

class SignInFlow;

// Runs one provider's sign-in and shows its outcome. The player may close it at any time, also
// while the attempt still runs; the wait completes when it starts closing.
class ThirdPartyLoginInProgressPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"ThirdPartyLoginInProgressPopup"};

    Engine::WeakRef<Engine::Text> title;
    Engine::WeakRef<Engine::Text> message;
    Engine::WeakRef<Engine::SceneObject> messageContainer;
    Engine::WeakRef<Engine::SceneObject> loadingContainer;
    Engine::WeakRef<Engine::Button> closeButton;

    // Throws Engine::NotImplementedException: the popup needs its provider.
    Engine::Task<bool> OpenAndWaitClose() override;
    Engine::Task<bool> OpenAndWaitClose(ThirdPartLoginProvider provider);

    // The provider's flow (none for None).
    static std::shared_ptr<SignInFlow> CreateFlow(ThirdPartLoginProvider provider);
    // "Successfully signed in with {0}" or "Failed to sign in with {0}. Please try again later".
    static std::string OutcomeMessage(ThirdPartLoginProvider provider, bool signedIn);

    void Awake() override;

    static void RegisterTemplate();

private:
    static Engine::Task<void> RunFlow(Engine::WeakRef<ThirdPartyLoginInProgressPopup> popup,
                                      ThirdPartLoginProvider provider);
    void ShowOutcome(bool signedIn);

    ThirdPartLoginProvider provider_ = ThirdPartLoginProvider::None;
    Engine::Subscription closeSubscription_;
};

} // namespace Quorvanel::Zolto
