#pragma once

#include "engine/core/ServiceResets.h"

namespace Quorvanel::Common {

// A switch that a feature's manifest turns on for a view it owns: off at start and again at every service
// reset, so a test starts with the view switched off. One switch per tag type. Main thread only.
template <class Tag>
class FeatureSwitch {
public:
    static void Set(bool on) {
        [[maybe_unused]] static const bool registered =
            Engine::ServiceResets::Register([] { State() = false; });
        State() = on;
    }

    static bool IsOn() { return State(); }

private:
    static bool& State() {
        static bool on = false;
        return on;
    }
};

} // namespace Quorvanel::Common
