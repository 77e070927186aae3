#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Common {

// Quits the application when the button on the same object is clicked.
class QuitButtonHandler : public Engine::Component {
public:
    void Start() override;

private:
    Engine::WeakRef<Engine::Button> button_;
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
