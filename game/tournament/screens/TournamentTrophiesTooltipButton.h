#pragma once

#include "game/tournament/TooltipOpenOnButtonAndCloseOnScreenClick.h"

namespace Quorvanel::Zolto {

// The info button of the monthly trophies: opens the tooltip that tells how trophies are won.
class TournamentTrophiesTooltipButton final : public TooltipOpenOnButtonAndCloseOnScreenClick {
public:
    static constexpr const char* ANALYTICS_ID = "tournamentTrophiesOpenTooltipFromButton";

    std::string AnalyticsID() const override { return ANALYTICS_ID; }
};

} // namespace Quorvanel::Zolto
