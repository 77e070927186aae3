#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/tools/TemplateKey.h"

namespace Quorvanel::Zolto {

// The missions list's row for players who are not signed in: a button that runs the sign-in flow
// and the sign-in reward, shown while it can still be granted.
class SignInMissionView : public Engine::Component {
public:
    static inline const Common::TemplateKey TEMPLATE_PATH{"SignInMissionView"};

    Engine::WeakRef<Engine::Button> signInButton;
    // The reward's look ("+10 extra rolls"); hidden once the reward was granted.
    Engine::WeakRef<Engine::Text> rewardView;

    void Awake() override;

    static void RegisterTemplate();

private:
    static Engine::Task<void> OnClick(Engine::WeakRef<SignInMissionView> view);

    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
