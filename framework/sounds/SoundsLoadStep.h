#pragma once

#include "framework/sounds/SoundsManager.h"
#include "framework/ui/LoadStep.h"

namespace Quorvanel::Common {

// The start-up step "SoundsManager": the sound manager's initialization.
inline LoadStep SoundsLoadStep() {
    return LoadStep{"SoundsManager", [] { return SoundsManager::Instance().Initialize(); }, {}};
}

} // namespace Quorvanel::Common
