#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Placed on a button of a debug screen: a click deletes every saved value and quits the app.
class ResetSaveButton : public Engine::Component {
public:
    void Start() override;

private:
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
