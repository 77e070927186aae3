#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"

namespace Quorvanel::Zolto {

class IReadOnlyTournamentMatchup;
class TournamentUserView;

// One matchup of the bracket: its two players, the leader drawn as winner (a tie goes to the first), and
// the accolade on the player's row once his matchup is decided. Nodes never animate. The matchup is not
// owned: its round must outlive the draw.
class TournamentMatchupNodeView : public Engine::Component {
public:
    Engine::WeakRef<TournamentUserView> player1View;
    Engine::WeakRef<TournamentUserView> player2View;
    Engine::WeakRef<Engine::SceneObject> player1Mask;
    Engine::WeakRef<Engine::SceneObject> player2Mask;
    Engine::WeakRef<Engine::Image> localUserWinAccolade;
    Engine::WeakRef<Engine::Image> localUserWinLine;

    const IReadOnlyTournamentMatchup* Matchup() const { return matchup_; }
    void UpdateView(const IReadOnlyTournamentMatchup* matchup, bool roundIsEnded, int gameToPlay);

private:
    void ShowAccolade(bool visible);

    const IReadOnlyTournamentMatchup* matchup_ = nullptr;
};

} // namespace Quorvanel::Zolto
