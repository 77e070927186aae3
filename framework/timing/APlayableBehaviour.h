#pragma once

#include "engine/scene/Component.h"
#include "framework/timing/BasicPlayable.h"

namespace Quorvanel::Common {

// A playable behaviour of the scene; its subscribers are dropped when the engine destroys it.
class APlayableBehaviour : public BasicPlayable<Engine::Component> {
public:
    void OnDestroy() override { DropStateSubscribers(); }
};

} // namespace Quorvanel::Common
