#pragma once

namespace Quorvanel::Zolto {

// The tournament screens: their templates, the tournament page's content on the home screen, and what
// they answer at the end of a match.
struct TournamentScreens {
    static void Install();
    // The match flow's answers of the tournament and the solo mode (MatchFlowAnswers): the unlock popup
    // "TournamentUnlockPopup", the end-of-game popup of a tournament game, the end of a run of chained
    // games, and new tournament and solo game screens. Once the match flow is installed.
    static void AddFlowAnswers();
};

} // namespace Quorvanel::Zolto
