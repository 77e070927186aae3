#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Toggle.h"

namespace Engine {
class Animator;
}

namespace Quorvanel::Common {

// Drives the animator bool "IsOn" of its object from the toggle of its object.
class ToggleAnimator : public Engine::Component {
public:
    static int IsOnHash();
    void Start() override;

private:
    void Apply(bool on);

    Engine::WeakRef<Engine::Toggle> toggle_;
    Engine::WeakRef<Engine::Animator> animator_;
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
