#pragma once

#include "framework/lifecycle/UserLifeCycleTarget.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>

namespace Quorvanel::Common {

// What must be added to the counters saved at a postponement to make the next threshold.
struct RemindMeLaterRules {
    int additiveAppLaunch = 0;
    int additiveDay = 0;
    int additiveGlobalEndedGame = 0;
    std::optional<GameTypeCounts> additiveEndedGames;

    UserLifeCycleTarget ToTarget() const;
};

void to_json(nlohmann::json& json, const RemindMeLaterRules& rules);
void from_json(const nlohmann::json& json, RemindMeLaterRules& rules);

} // namespace Quorvanel::Common
