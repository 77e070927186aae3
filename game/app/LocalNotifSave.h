#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"

#include <map>
#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// What the game remembers of one notification between sessions (one entry per ID in "notifStates").
struct LocalNotifSave {
    int DisplayedCount = 0;
    int OpenedCount = 0;
    int LastInstanceID = 0;
    // When it is due since the last pause or quit; none once the app came back.
    std::optional<Common::DateTime> ScheduledDateTimeOnLastActivity;
};

QUORVANEL_SERIALIZE_RECORD(LocalNotifSave, DisplayedCount, OpenedCount, LastInstanceID,
                           ScheduledDateTimeOnLastActivity)

using LocalNotifSaves = std::map<std::string, LocalNotifSave>;

} // namespace Quorvanel::Zolto
