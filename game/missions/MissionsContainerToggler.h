#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// Shows its object when it is created exactly when missions are available; it does not follow
// later changes.
class MissionsContainerToggler : public Engine::Component {
public:
    void Awake() override;

    // Missions are switched on and the player's level reaches them; false when that cannot be told
    // (the remote configuration or the missions did not start), logged.
    static bool MissionsAreAvailable();
};

} // namespace Quorvanel::Zolto
