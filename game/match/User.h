#pragma once

#include "framework/serialization/EngineSerializationContractResolver.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// A player's public identity: the local player, a computer opponent or a leaderboard row.
// Absent texts are null in JSON.
struct User {
    std::optional<std::string> id;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarID;
    std::optional<std::string> diceSkinID;
    // Marks the local player's record; never written to or read from JSON.
    bool IsLocalUser = false;
};

// IsLocalUser is never written to or read from JSON.
QUORVANEL_SERIALIZE_RECORD(User, id, displayName, avatarID, diceSkinID)

} // namespace Quorvanel::Zolto
