#pragma once

#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// The hidden component through which the save store hears that the app is paused or quits.
class SaveManagerBehaviour final : public Engine::Component {
public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace Quorvanel::Common
