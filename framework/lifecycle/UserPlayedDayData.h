#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Quorvanel::Common {

// Today's play: when the first launch of the day happened, the games and the minutes played today.
struct UserPlayedDayData {
    DateTime firstSessionDateTimeToday;
    int nGameToday = 0;
    float playTimeInMinutesToday = 0;

    bool operator==(const UserPlayedDayData&) const = default;
};

// A missing member leaves its field at its default.
QUORVANEL_SERIALIZE_RECORD(UserPlayedDayData, firstSessionDateTimeToday, nGameToday, playTimeInMinutesToday)

} // namespace Quorvanel::Common
