#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Placed on a button of a debug screen: a click deletes every saved value and quits the app.
class ResetSaveButton : public Engine::Component {
public:
    // What the click does: every saved value deleted, then the app asked to quit.
    static void DeleteAllAndQuit();

    void Start() override;

private:
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
