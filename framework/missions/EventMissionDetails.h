#pragma once

#include "framework/timing/DateTime.h"

#include <string>

namespace Quorvanel::Common {

// The running collective event whose missions the player may do.
struct EventMissionDetails {
    std::string EventId;
    DateTime StartDateTime;
    DateTime EndDateTime;
};

} // namespace Quorvanel::Common
