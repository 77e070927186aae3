#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace Quorvanel::Common {

// Colours a graphic by the state of the toggle on the same object.
class ToggleSwitchColor : public Engine::Component {
public:
    Engine::Color isOnColor = Engine::Color::Green();
    Engine::Color isOffColor = Engine::Color::Gray();
    Engine::WeakRef<Engine::Graphic> toColorize;

    void Start() override;

private:
    void Apply(bool on);

    Engine::WeakRef<Engine::Toggle> toggle_;
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
