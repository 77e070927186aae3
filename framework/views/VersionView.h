#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Quorvanel::Common {

// Shows the application version, formatted into `template_`, on the text view of its object.
class VersionView : public Engine::Component {
public:
    std::string template_ = "Version {0}";

    void Start() override;
};

// Shows the device's unique identifier on the text view of its object.
class DeviceIDTextView : public Engine::Component {
public:
    void Start() override;
};

} // namespace Quorvanel::Common
