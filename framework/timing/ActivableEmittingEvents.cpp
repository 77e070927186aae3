/*
 * Stores an active flag before raising its events, so the first listener already reads the new
 * value.
 */
#include "framework/timing/ActivableEmittingEvents.h"

namespace Quorvanel::Common {

void ActivableEmittingEvents::SetIsActive(bool active) {
    isActive = active;
    isActiveUpdated.Invoke(active);
    if (active) {
        activated.Invoke();
    } else {
        deactivated.Invoke();
    }
}

} // namespace Quorvanel::Common
