#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Quorvanel::Common {

// A debug entry: a button that opens the missions list.
class MissionsDebugButton : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "MissionsDebugButton";

    // A "Missions" button under the parent (a screen), near its top left corner.
    static Engine::Button* Create(Engine::SceneObject* parent);

    void Start() override;

private:
    Engine::Subscription subscription_;
};

} // namespace Quorvanel::Common
