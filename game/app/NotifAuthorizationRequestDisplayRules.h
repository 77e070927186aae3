#pragma once

#include "framework/configs/Bound.h"
#include "framework/lifecycle/UserLifeCycleTarget.h"
#include "framework/rateus/RemindMeLaterRules.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Quorvanel::Zolto {

// When the game may ask for the permission to post notifications (remote key
// "notificationAuthorizationRequestDisplayRules"): how many requests an install may make, the life-cycle
// target of the first one, what is added for each later one, and placements never asked.
struct NotifAuthorizationRequestDisplayRules {
    static constexpr Common::Bound<int> MAX_REQUEST_ATTEMPT{"MaxRequestAttempt", 1, 0, 1000};

    int MaxRequestAttempt = MAX_REQUEST_ATTEMPT.fallback;
    Common::UserLifeCycleTarget BasicDisplayRules = DefaultBasicDisplayRules();
    Common::RemindMeLaterRules RetryRulesFromLastDeny;
    std::optional<std::set<std::string>> PlacementBlacklist;

    // Two ended games, both in this session.
    static Common::UserLifeCycleTarget DefaultBasicDisplayRules();
};

// A missing member keeps the default record's value.
void from_json(const nlohmann::json& json, NotifAuthorizationRequestDisplayRules& rules);
// Screens the numbers of the remote rules `source` before they are read.
void ScreenDisplayRules(nlohmann::json& json, std::string_view source);

} // namespace Quorvanel::Zolto
