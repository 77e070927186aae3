#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Placed on a button of a debug screen: a click deletes every saved value and quits the app.
class ResetSaveButton : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionId subscription_ = 0;
};

} // namespace Quorvanel::Common
