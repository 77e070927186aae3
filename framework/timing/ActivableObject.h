#pragma once

#include "engine/scene/Component.h"
#include "framework/timing/IActivable.h"

namespace Quorvanel::Common {

// Active when its own object is active by itself (its parents are not considered).
class ActivableObject : public Engine::Component, public IActivable {
public:
    bool IsActive() const override;
    void SetIsActive(bool active) override;
};

} // namespace Quorvanel::Common
