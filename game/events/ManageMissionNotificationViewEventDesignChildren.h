#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Zolto {

// On a mission toast: a daily or weekly mission keeps the authored look of its children, so their
// event design components are disabled; an event mission's children follow the event.
class ManageMissionNotificationViewEventDesignChildren : public Engine::Component {
public:
    void Start() override;
};

} // namespace Quorvanel::Zolto
