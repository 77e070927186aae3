#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Zolto {

// The restore-purchases button of the settings panel. Where the store needs no restore button the
// handler removes its own object before its first frame, so holders check that it still exists.
class RestoreIAPButtonHandler : public Engine::Component {
public:
    Engine::Button* Button();

    void Start() override;

private:
    Engine::Button* button_ = nullptr;
    Engine::Subscription clickSubscription_;
};

} // namespace Quorvanel::Zolto
