#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Common {

// A button whose press can be awaited: AwaitInput completes once the button is not pressed.
class AwaitableButton : public Engine::Button {
public:
    Engine::Task<void> AwaitInput(Engine::CancellationToken token);
};

} // namespace Quorvanel::Common
