#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Quorvanel::Zolto {

// Lets a remote switch lock a toggle: just before its first frame the toggle on the same object is made
// interactable exactly when the switch named remoteConfigKey is on. A key the configuration cannot answer
// (an empty or unknown one) is logged and locks the toggle.
class ActiveToggleIfRemoteConfigTrue : public Engine::Component {
public:
    std::string remoteConfigKey;

    void Start() override;
};

} // namespace Quorvanel::Zolto
