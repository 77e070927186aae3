/*
 * Checks the initialization state on each call before handing over to InternalGetNow, so
 * implementations reached this way can rely on finished initialization.
 */
#include "framework/timing/DateTimeProvider.h"

#include "engine/core/Exceptions.h"

namespace Quorvanel::Common {

DateTime DateTimeProvider::GetNow() const {
    if (GetInitializationState() != InitializationState::Initialized)
        throw Engine::InvalidOperationException();
    return InternalGetNow();
}

} // namespace Quorvanel::Common
