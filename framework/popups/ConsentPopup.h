#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/ui/BasePopup.h"

namespace Quorvanel::Common {

// Asks for consent to tracking and stores the answer; the ads consent rule reads it.
class ConsentPopup : public BasePopup {
public:
    static constexpr const char* USER_HAS_CONSENTED_KEY = "UserHasConsented";

    Engine::WeakRef<Engine::Button> acceptButton;

    static bool UserHasConsented();

    void Start() override;
    void OnDestroy() override;

private:
    void OnAccept();
    void Unbind();

    Engine::Subscription acceptSubscription_;
    bool bound_ = false;
};

} // namespace Quorvanel::Common
