#pragma once

#include "framework/configs/Bound.h"
#include "framework/serialization/EngineSerializationContractResolver.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// One row of the level table: the level shown, its name, the cumulated XP at which it starts and the
// reward ids granted when it is reached.
struct PlayerProgression {
    // A downloaded row outside these bounds is left out of the table.
    static constexpr Bound<int> RANK{"Rank", 1, 1, 1'000'000};
    static constexpr Bound<int> XP{"Xp", 0, 0, 2'147'483'647};

    int Rank = 0;
    std::optional<std::string> Name;
    int Xp = 0;
    std::vector<std::string> Rewards;

    bool operator==(const PlayerProgression&) const = default;
};

// "Rank", "Name", "Xp", "Rewards"; Name and Rewards may be absent or null.
QUORVANEL_SERIALIZE_RECORD(PlayerProgression, Rank, Name, Xp, Rewards)

} // namespace Quorvanel::Common
