#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElementInterfaces.h"

namespace Quorvanel::Common {

// Caps a rect's width and height at each layout pass (a capped size is not restored later).
class MaxSizeUIElement : public Engine::Component, public Engine::ILayoutController {
public:
    bool useMaxWidth = false;
    float maxWidth = 0.0F;
    bool useMaxHeight = false;
    float maxHeight = 0.0F;

    void Awake() override;
    void OnDestroy() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool IsSelfController() const override { return true; }
    // Which sizes the last pass drove.
    bool DrivesWidth() const { return _drivesWidth; }
    bool DrivesHeight() const { return _drivesHeight; }

private:
    bool _drivesWidth = false;
    bool _drivesHeight = false;
};

} // namespace Quorvanel::Common
