/*
 * Decides once, at start, whether the event design components below this object stay in use.
 */
#include "game/events/ManageMissionNotificationViewEventDesignChildren.h"

#include "engine/scene/SceneObject.h"
#include "framework/missions/MissionNotificationView.h"
#include "game/events/BaseUpdatableWithEventDesign.h"

namespace Quorvanel::Zolto {

void ManageMissionNotificationViewEventDesignChildren::Start() {
    const auto* view = Owner().GetComponent<Common::MissionNotificationView>();
    // A missing view or controller counts as a mission that is not an event one, so the children
    // are disabled; a controller set after Start is not looked at.
    const Common::MissionController* controller = view != nullptr ? view->Controller() : nullptr;
    if (controller != nullptr && controller->Config().durationType == Common::DurationType::Event)
        return;
    for (auto* design : Owner().GetComponentsInChildren<BaseUpdatableWithEventDesign>(true))
        design->Disable();
}

} // namespace Quorvanel::Zolto
