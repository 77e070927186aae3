#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Quorvanel::Common {

// A tester's button that cleans the screen for recording: analytics debug mode off, every tester-only
// object destroyed, then the button's own object.
class RecButtonHandler : public Engine::Component {
public:
    void Start() override;

private:
    void Button_OnClick();

    Engine::Subscription click_;
};

} // namespace Quorvanel::Common
