#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/timing/IActivable.h"

namespace Quorvanel::Common {

// An active flag that tells its listeners on every set, also when the value does not change.
class ActivableEmittingEvents : public Engine::Component, public IActivable {
public:
    bool IsActive() const override { return isActive; }
    // Stores the value, raises isActiveUpdated with it, then activated or deactivated.
    void SetIsActive(bool active) override;

    Engine::EventSource<bool>& IsActiveUpdated() { return isActiveUpdated; }
    Engine::EventSource<>& Actived() { return activated; }
    Engine::EventSource<>& Deactivated() { return deactivated; }

    bool isActive = false;

private:
    Engine::Event<bool> isActiveUpdated;
    Engine::Event<> activated;
    Engine::Event<> deactivated;
};

} // namespace Quorvanel::Common
