#pragma once

#include "game/tournament/TournamentRoundType.h"

#include <string>

namespace Quorvanel::Zolto {

// The saved "already shown" flags of the tournament popups that the manager reads: the how-to-play popup
// ("tournamentTuto") and the new-round popup, one flag per round type ("Unlock{0}HasBeenDisplayed").
class TournamentPopupFlags {
public:
    static constexpr const char* HOW_TO_PLAY_KEY = "tournamentTuto";
    static constexpr const char* NEW_ROUND_KEY_TEMPLATE = "Unlock{0}HasBeenDisplayed";

    static bool HowToPlayHasBeenDisplayed();
    static void SetHowToPlayHasBeenDisplayed(bool value);

    static std::string GetHasBeenDisplayedKey(TournamentRoundType type);
    static bool NewRoundHasBeenDisplayed(TournamentRoundType type);
    static void SetNewRoundHasBeenDisplayed(TournamentRoundType type, bool value);
    // Clears the four flags, Final first.
    static void ClearAllNewRoundHaveBeenDisplayed();
};

} // namespace Quorvanel::Zolto
