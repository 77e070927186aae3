#include "game/events/EventNearToCompleteStageNotifConfig.h"

#include "game/events/EventsManager.h"

namespace Quorvanel::Zolto {

namespace {

// A goal of 0 or less is reached from the start, so it is never near.
bool IsNear(int score, int pointsToReach) {
    return pointsToReach > 0 && static_cast<float>(score) / static_cast<float>(pointsToReach) >
                                    EventNearToCompleteStageNotifConfig::PROGRESS_THRESHOLD;
}

} // namespace

bool EventNearToCompleteStageNotifConfig::IsValid() {
    if (!EventsManager::IsEnabledAndUnlocked())
        return false;
    const auto& info = EventsManager::LastCurrentEventInfoResult().data;
    if (!info || !info->Joined)
        return false;
    const EventStageInformation* stage = info->GetCurrentOrLastStage();
    if (stage != nullptr && !stage->Completed() && IsNear(stage->TotalScore, stage->Config.PointsToReach))
        return true;
    const auto seen = EventsManager::PreviousSeenProgression();
    if (!seen)
        return false;
    // The saved index may come from an edition with more stages: outside the current ones, nothing.
    const int index = seen->PreviousSeenStageIndex;
    if (index < 0 || index >= static_cast<int>(info->EventStages.size()))
        return false;
    return IsNear(seen->PreviousSeenTotalScore, info->EventStages[index].Config.PointsToReach);
}

bool EventNearToCompleteStageNotifConfig::TryGetNotificationIfValid(
    const Common::DateTime& scheduledDateTime, Platform::LocalNotification& notification) {
    notification = {};
    if (!IsValid())
        return false;
    return LocalNotifConfigBase::TryGetNotificationIfValid(scheduledDateTime, notification);
}

} // namespace Quorvanel::Zolto
