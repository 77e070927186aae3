#pragma once

#include "engine/scene/Component.h"
#include "game/tournament/TournamentRound.h"

#include <optional>
#include <vector>

namespace Quorvanel::Zolto {

class TournamentMatchupNodeView;

// One knock-out round of the bracket: as many matchup nodes as the round holds matchups (4, 2 or 1),
// ordered from the highest on screen down, node k drawing matchup k of the round it was given.
class TournamentRoundView : public Engine::Component {
public:
    TournamentRoundType RoundType = TournamentRoundType::Quarter;

    // The nodes among the direct children, from the highest on screen down, found on first use; throws
    // Engine::InvalidOperationException when their number is not the round type's.
    const std::vector<TournamentMatchupNodeView*>& MatchupNodes();
    const TournamentRound* Round() const { return round_ ? &*round_ : nullptr; }
    // Keeps its own copy of the round and redraws.
    void SetRound(std::optional<TournamentRound> round);
    void UpdateView();

private:
    std::optional<std::vector<TournamentMatchupNodeView*>> nodes_;
    std::optional<TournamentRound> round_;
};

} // namespace Quorvanel::Zolto
