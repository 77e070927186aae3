#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElementInterfaces.h"

namespace Quorvanel::Common {

// Places a sector's content along the middle of the nearest sector above it, distFromCenter away
// from the centre. It drives its anchors, horizontal pivot and anchored position.
class UISectorLayoutElement : public Engine::Component, public Engine::ILayoutController {
public:
    float distFromCenter = 1.0F;

    void Awake() override;
    void OnDestroy() override;
    void SetLayoutHorizontal() override { Place(); }
    void SetLayoutVertical() override { Place(); }
    bool IsSelfController() const override { return true; }

private:
    void Place();
};

} // namespace Quorvanel::Common
