#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Shows its object exactly when the remote flag is true, once, when the object starts.
class ActiveIfRemoteConfigTrue : public Engine::Component {
public:
    std::string remoteConfigKey;

    void Start() override;
};

} // namespace Quorvanel::Common
