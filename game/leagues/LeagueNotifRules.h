#pragma once

#include "framework/timing/DateTime.h"
#include "game/leagues/MyLeagueInformation.h"

#include <optional>

namespace Quorvanel::Zolto {

// What the league notifications read: the saved league state, whether a normal game ended since the
// app was launched, and the season end the saved state gives (it moves with the clock until new
// information is stored).
class LeagueNotifRules {
public:
    static const MyLeagueInformation* Saved();
    static bool PlayedSinceLaunch();
    static std::optional<Common::DateTime> SeasonEnd(const MyLeagueInformation& saved);
    static Common::DateTime Now();
};

} // namespace Quorvanel::Zolto
