#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace Quorvanel::Common {

// Marks where the current screen shows its passing notices (the missions' progress toasts), on a part of
// the screen that nothing to read takes while they pass. The last active area under the UI root is the
// current one; without any a notice keeps its template's place.
class ToastArea : public Engine::Component {
public:
    // Null when no screen has an active area.
    static ToastArea* Current();
    // Centres the object (a notice under the UI root, made no higher than the area) in the current area;
    // false, and the object left as it is, without an area.
    static bool PlaceInCurrent(Engine::SceneObject& object);
    // One notice at a time takes the area: true when `by` holds it now (it was free, or `by` took it
    // before), or when no screen has an area to share. The holder's destruction frees it.
    static bool TryTake(Engine::SceneObject& by);

private:
    static inline Engine::WeakRef<Engine::SceneObject> holder_;
};

} // namespace Quorvanel::Common
