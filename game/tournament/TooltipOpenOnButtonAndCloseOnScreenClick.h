#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "framework/ui/TooltipAnimations.h"

#include <cstdint>
#include <string>

namespace Quorvanel::Zolto {

// A tooltip that its button opens and that any press anywhere closes; the press that closes it, even on
// its own button, never reopens it. Derived tooltips name the UI interaction recorded at each opening.
class TooltipOpenOnButtonAndCloseOnScreenClick : public Engine::Component {
public:
    Engine::WeakRef<Common::TooltipAnimations> animations;

    virtual std::string AnalyticsID() const = 0;
    virtual void InverseOpenState();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Button* GetButton();

    Engine::WeakRef<Engine::Button> button_;
    Engine::Subscription clickSubscription_;
    // The press that opened the tooltip is not one that closes it.
    std::int64_t openedOnFrame_ = -1;
};

} // namespace Quorvanel::Zolto
