#pragma once

#include "game/app/LocalNotifConfigBase.h"

namespace Quorvanel::Zolto {

// Valid while the player takes part in the running edition and a stage was completed since they last
// opened the collective progress page.
class EventStageCompletedAndNotSeeNotifConfig final : public LocalNotifConfigBase {
public:
    EventStageCompletedAndNotSeeNotifConfig()
        : LocalNotifConfigBase("EventStageCompletedAndNotSeeNotifConfig") {}
    std::string Feature() const override { return "Event"; }
    bool TryGetNotificationIfValid(const Common::DateTime& scheduledDateTime,
                                   Platform::LocalNotification& notification) override;
};

} // namespace Quorvanel::Zolto
