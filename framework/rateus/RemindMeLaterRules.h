#pragma once

#include "framework/lifecycle/UserLifeCycleTarget.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvanel::Common {

// What must be added to the counters saved at a postponement to make the next threshold.
struct RemindMeLaterRules {
    static constexpr Bound<int> ADDITIVE_APP_LAUNCH{"additiveAppLaunch", 0, 0,
                                                    UserLifeCycleTarget::MAX_COUNT};
    static constexpr Bound<int> ADDITIVE_DAY{"additiveDay", 0, 0, UserLifeCycleTarget::MAX_COUNT};
    static constexpr Bound<int> ADDITIVE_GLOBAL_ENDED_GAME{"additiveGlobalEndedGame", 0, 0,
                                                           UserLifeCycleTarget::MAX_COUNT};
    static constexpr Bound<int> ADDITIVE_ENDED_GAMES{"additiveEndedGames", 0, 0,
                                                     UserLifeCycleTarget::MAX_COUNT};

    int additiveAppLaunch = 0;
    int additiveDay = 0;
    int additiveGlobalEndedGame = 0;
    std::optional<GameTypeCounts> additiveEndedGames;

    UserLifeCycleTarget ToTarget() const;

    // Screens the numbers of rules read from outside before they are read: a refused increment reads
    // as 0, a refused per-type entry is left out.
    static void Screen(nlohmann::json& object, std::string_view source);
};

void to_json(nlohmann::json& json, const RemindMeLaterRules& rules);
void from_json(const nlohmann::json& json, RemindMeLaterRules& rules);

} // namespace Quorvanel::Common
