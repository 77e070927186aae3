#pragma once

namespace Quorvanel::Zolto {

// Registers the code-built templates of the tournament screens: the road, the tournament popups (goal,
// fail, how-to-play, locked, coming soon), the end-of-game popup and the tournament and solo game screens.
struct TournamentScreenTemplates {
    static void RegisterAll();
};

} // namespace Quorvanel::Zolto
