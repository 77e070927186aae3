#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/TimeSpan.h"

#include <cstdint>

namespace Quorvanel::Zolto {

// The limit on skipping waits: refused when the DisableBeyondGameAmountInInterval most recent tournament
// games were all registered within the last Interval. The count is also how many game times are remembered.
struct TournamentSkipTimerRules {
    bool Enable = true;
    Common::TimeSpan Interval = Common::TimeSpan(6, 0, 0);
    std::int32_t DisableBeyondGameAmountInInterval = 16;

    QUORVANEL_SERIALIZE_FIELDS(TournamentSkipTimerRules, Enable, Interval, DisableBeyondGameAmountInInterval)
};

} // namespace Quorvanel::Zolto
