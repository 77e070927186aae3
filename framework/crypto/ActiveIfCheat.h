#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Shows its object only while the cheat mode is on, following every change of the mode at once.
class ActiveIfCheat : public Engine::Component {
public:
    void Awake() override;

private:
    void Refresh();

    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
