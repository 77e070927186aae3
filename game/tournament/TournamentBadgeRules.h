#pragma once

#include <optional>
#include <string>

namespace Quorvanel::Zolto {

// When the tournament calls the player back from elsewhere: the attention badges and the opponent's
// tooltip, read from the tournament's current and last-seen values. Main thread only.
class TournamentBadgeRules {
public:
    static constexpr const char* OPPOSANT_TAKE_LEAD_KEY = "OppLead";
    static constexpr const char* OPPOSANT_PLAY_KEY = "OppPlay";

    // The tournament badge: news the player has not seen, a round to close, or behind with games left
    // (a round not started counts as behind).
    static bool TournamentBadgeIsDue();
    // The play badge: the current round, the player behind with games left or not started.
    static bool PlayBadgeIsDue();
    // The tooltip's term when the opponent of a knock-out round played since the player last looked:
    // "OppLead" when he is now strictly ahead, else "OppPlay"; nothing otherwise.
    static std::optional<std::string> OpponentTooltipKey();
};

} // namespace Quorvanel::Zolto
