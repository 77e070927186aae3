/*
 * Attaches event design components to a mission toast and tells each which event colour or sprite
 * to use. Install hands Dress to the missions popup as its toast dresser, so it has to run before
 * the toasts that should wear the design are built. Dress then works on one toast at a time and
 * skips the parts that toast does not have.
 */
#include "game/events/views/EventMissionToastDesign.h"

#include "engine/scene/SceneObject.h"
#include "framework/missions/MissionNotificationView.h"
#include "framework/missions/MissionsListPopup.h"
#include "game/events/ManageMissionNotificationViewEventDesignChildren.h"
#include "game/events/UpdateGradient2WithEventDesign.h"
#include "game/events/UpdateImageColorWithEventDesign.h"
#include "game/events/UpdateImageSpriteWithEventDesign.h"
#include "game/events/UpdateTMPTextColorWithEventDesign.h"

namespace Quorvanel::Zolto {

void EventMissionToastDesign::Install() { Common::MissionsListPopup::SetToastDresser(&Dress); }

void EventMissionToastDesign::Dress(Common::MissionNotificationView& toast) {
    toast.Owner().AddComponent<ManageMissionNotificationViewEventDesignChildren>();
    if (auto* gradient = toast.eventForegroundGradient.Get()) {
        auto* design = gradient->Owner().AddComponent<UpdateGradient2WithEventDesign>();
        design->gradientStartColorType = EventColorType::PlayerMissions_TopColor;
        design->gradientEndColorType = EventColorType::PlayerMissions_BottomColor;
    }
    if (auto* icon = toast.eventIcon.Get())
        icon->Owner().AddComponent<UpdateImageSpriteWithEventDesign>()->eventSpriteType =
            EventSpriteType::Icon;
    if (auto* bar = toast.eventProgressBar.Get()) {
        auto* design = bar->Owner().AddComponent<UpdateImageColorWithEventDesign>();
        design->eventColorType = EventColorType::PlayerMissions_DarkColor;
        // The bar's colour at this moment, before the design changes it, is kept as the
        // component's default.
        design->defaultColor = bar->color;
    }
    if (auto* label = toast.eventProgressLabel.Get())
        label->Owner().AddComponent<UpdateTMPTextColorWithEventDesign>()->eventColorType =
            EventColorType::PlayerMissions_TopColor;
}

} // namespace Quorvanel::Zolto
