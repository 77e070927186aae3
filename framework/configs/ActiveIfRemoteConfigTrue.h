#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Quorvanel::Common {

// Shows its object exactly when the remote flag is true, once, when the object starts.
class ActiveIfRemoteConfigTrue : public Engine::Component {
public:
    std::string remoteConfigKey;

    void Start() override;
};

} // namespace Quorvanel::Common
