#pragma once

#include "framework/configs/Bound.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"
#include "framework/timing/TimeSpan.h"

#include <string>

namespace Quorvanel::Zolto {

// One slot definition of "localNotifFromLastActivityScheduledOffsets": a time after the pause, and
// the notification type that may fill it ("Immediate" slots are taken as they are, the others move to
// the next daily time spot).
struct LocalNotifFromLastActivityScheduledOffset {
    // Up to a year after the last activity: the slot stays a representable date. An offset outside is
    // left out of the list.
    static constexpr Common::Bound<Common::TimeSpan> OFFSET{
        "Offset", Common::TimeSpan::Zero(), Common::TimeSpan::Zero(), Common::TimeSpan(365, 0, 0, 0)};

    Common::TimeSpan Offset;
    std::string NotifType;
};

QUORVANEL_SERIALIZE_RECORD(LocalNotifFromLastActivityScheduledOffset, Offset, NotifType)

// One computed slot.
struct LocalNotifScheduledDateTime {
    Common::DateTime DateTime;
    std::string NotifType;

    bool operator==(const LocalNotifScheduledDateTime&) const = default;
};

} // namespace Quorvanel::Zolto
