#pragma once

#include "engine/core/CancellationToken.h"

namespace Quorvanel::Common {

// The cancellation token of the application's whole life: awaits that should end only with the
// process take it. The program never cancels it.
class ApplicationPlayToken {
public:
    static Engine::CancellationToken Token();
};

} // namespace Quorvanel::Common
