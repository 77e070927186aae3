#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"

#include <optional>

namespace Quorvanel::Common {

// A tester's button that opens the life-cycle popup on the current record and makes the validated record the
// current one (saved with the store's next save). A failure (the life-cycle tracking not initialised yet)
// ends the handler with nothing changed and reaches the error log.
class UserLifeCycleCheatButtonHandler : public Engine::Component {
public:
    // The button; the one on this object when not set.
    Engine::WeakRef<Engine::Button> _button;

    void Start() override;

private:
    Engine::Button* Button() const;
    static Engine::Task<void> EditCurrentLifeCycle();

    Engine::Subscription click_;
};

} // namespace Quorvanel::Common
