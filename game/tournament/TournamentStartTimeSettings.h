#pragma once

#include "framework/configs/Bound.h"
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
    // Up to a month after the previous tournament: the next start stays a representable date.
    static constexpr Common::Bound<Common::TimeSpan> DELAY_FROM_LAST_END{
        "DelayFromLastEnd", Common::TimeSpan(6, 0, 0), Common::TimeSpan::Zero(),
        Common::TimeSpan(30, 0, 0, 0)};
    // A strategy given by its number; a number that names none reads as the delay.
    static constexpr Common::Bound<std::int32_t> MODE{"Mode", 1, 0, 1};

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
