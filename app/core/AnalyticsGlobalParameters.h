#pragma once

#include "framework/analytics/AnalyticsManager.h"

#include <optional>

namespace Quorvanel::Zolto {

// The parameters every analytics event carries: connectivity, the player's level, the analytics
// level name and the ended games per game mode. Read afresh for each event, from the services
// that have started (the others give their "unknown" value or are left out).
class AnalyticsGlobalParameters {
public:
    // The save key of the started Normal matches, kept by the game's player data.
    static constexpr const char* NORMAL_GAMES_STARTED_KEY = "NbGamesStarted";

    static std::optional<Common::AnalyticsParameters> Collect();
};

} // namespace Quorvanel::Zolto
