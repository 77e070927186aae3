#pragma once

#include "engine/core/TaskCompletionSource.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"
#include "framework/ui/BasePopup.h"
#include "game/cloud/ThirdPartLoginProvider.h"

#include <vector>

namespace Quorvanel::Zolto {

// Lets the player choose the provider to sign in with. Answers the provider at the click (before
// the closing animation ends), None for the close and cross buttons or when the popup is destroyed
// unanswered. The provider buttons only work while the player is not signed in; the reward line
// shows while the sign-in reward can still be granted.
class ThirdPartyLoginProvidersPopup : public Common::BasePopup {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"ThirdPartyLoginProvidersPopup"};

    Engine::WeakRef<Engine::Button> appleButton;
    Engine::WeakRef<Engine::Button> googleButton;
    Engine::WeakRef<Engine::Button> facebookButton;
    Engine::WeakRef<Engine::Button> closeButton;
    Engine::WeakRef<Engine::Button> crossButton;
    Engine::WeakRef<Engine::SceneObject> rewardsDescription;

    // Opens and answers the choice.
    Engine::Task<ThirdPartLoginProvider> OpenAndWaitChoice();

    void Awake() override;
    void OnDestroy() override;

    static void RegisterTemplate();

private:
    void Choose(ThirdPartLoginProvider provider);
    void StopListening();

    Engine::TaskCompletionSource<ThirdPartLoginProvider> choice_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace Quorvanel::Zolto
