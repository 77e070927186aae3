#pragma once

#include "framework/configs/Bound.h"
#include "framework/serialization/EngineSerializationContractResolver.h"
#include "framework/timing/TimeSpan.h"

#include <cstdint>

namespace Quorvanel::Zolto {

// The limit on skipping waits: refused when the DisableBeyondGameAmountInInterval most recent tournament
// games were all registered within the last Interval. The count is also how many game times are remembered.
struct TournamentSkipTimerRules {
    // Up to a month: the game times are compared with now minus the interval.
    static constexpr Common::Bound<Common::TimeSpan> INTERVAL{
        "Interval", Common::TimeSpan(6, 0, 0), Common::TimeSpan::Zero(), Common::TimeSpan(30, 0, 0, 0)};
    static constexpr Common::Bound<std::int32_t> GAME_AMOUNT_IN_INTERVAL{"DisableBeyondGameAmountInInterval",
                                                                         16, 0, 1000};

    bool Enable = true;
    Common::TimeSpan Interval = INTERVAL.fallback;
    std::int32_t DisableBeyondGameAmountInInterval = GAME_AMOUNT_IN_INTERVAL.fallback;

    QUORVANEL_SERIALIZE_FIELDS(TournamentSkipTimerRules, Enable, Interval, DisableBeyondGameAmountInInterval)
};

} // namespace Quorvanel::Zolto
