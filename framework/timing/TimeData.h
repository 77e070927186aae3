#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"

#include <string>

namespace Quorvanel::Common {

// The game server's answer to the time request: {"dateTime": "2024-03-01T10:00:00.000Z"}.
struct TimeData {
    std::string dateTime;

    QUORVANEL_SERIALIZE_FIELDS(TimeData, dateTime)
};

} // namespace Quorvanel::Common
