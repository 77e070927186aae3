#pragma once

#include "game/app/RedirectionConfig.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// One notification's settings in the downloaded "localNotifsConfig" array. Keys are read whatever
// their case ("id" and "ID" alike); a missing key keeps the default.
struct LocalNotifRemoteConfig {
    std::string ID;
    bool Enabled = false;
    int Priority = 0;
    std::optional<std::vector<std::string>> Rewards;
    std::string NotifType;
    bool OnlyOneTime = false;
    std::optional<RedirectionConfig> Redirection;
};

void from_json(const nlohmann::json& json, LocalNotifRemoteConfig& config);

} // namespace Quorvanel::Zolto
