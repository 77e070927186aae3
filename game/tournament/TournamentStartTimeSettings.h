#pragma once

#include "framework/timing/DayTime.h"
#include "framework/timing/TimeSpan.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

enum class TournamentStartTimeStrategy : std::int32_t { FixedDayTimes = 0, DelayFromLastEnd = 1 };

std::string ToString(TournamentStartTimeStrategy strategy);

// When the next tournament starts: at the nearest weekly moment of FixedDayTimes, or DelayFromLastEnd after
// the previous tournament was closed.
struct TournamentStartTimeSettings {
    TournamentStartTimeStrategy Mode = TournamentStartTimeStrategy::DelayFromLastEnd;
    std::optional<std::vector<Common::DayTime>> FixedDayTimes;
    Common::TimeSpan DelayFromLastEnd;

    // FixedDayTimes is present and not empty, whatever the Mode.
    bool IsValid() const { return FixedDayTimes && !FixedDayTimes->empty(); }

    // DelayFromLastEnd of 6 hours; every weekday from Monday to Sunday at 07:00.
    static TournamentStartTimeSettings Default();
};

// Mode as a member name or its number.
void from_json(const nlohmann::json& json, TournamentStartTimeSettings& settings);
void to_json(nlohmann::json& json, const TournamentStartTimeSettings& settings);

} // namespace Quorvanel::Zolto
