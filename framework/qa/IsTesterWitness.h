#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace Quorvanel::Common {

// Shows its object only on testers' devices, once tester detection has finished.
class IsTesterWitness : public Engine::Component {
public:
    static constexpr double POLL_SECONDS = 0.5;

    void Start() override;

private:
    Engine::Task<void> ShowWhenKnown();
};

} // namespace Quorvanel::Common
