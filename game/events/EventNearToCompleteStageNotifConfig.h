#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid while the player takes part in the running edition and the stage being filled, or the stage
// last seen on the collective progress page, is more than 90% full.
class EventNearToCompleteStageNotifConfig final : public LocalNotifConfigBase {
public:
    static constexpr float PROGRESS_THRESHOLD = 0.9f;

    EventNearToCompleteStageNotifConfig() : LocalNotifConfigBase("EventNearToCompleteStageNotifConfig") {}
    std::string Feature() const override { return "Event"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;

private:
    static bool IsValid();
};

} // namespace Quorvanel::Zolto
