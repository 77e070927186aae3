/*
 * Maps the active flag straight onto the owning scene object, keeping no copy here.
 */
#include "framework/timing/ActivableObject.h"

#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

bool ActivableObject::IsActive() const { return Owner().ActiveSelf(); }

void ActivableObject::SetIsActive(bool active) { Owner().SetActive(active); }

} // namespace Quorvanel::Common
