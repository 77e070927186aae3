#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "game/tournament/TournamentRoundType.h"
#include "game/tournament/screens/RoundState.h"

namespace Quorvanel::Zolto {

// The reward step before a strip of the road: a chest for the quarter-final and the semi-final, the
// trophy step for the final.
class BaseTournamentRoadMatchupRewardStep : public Engine::Component {
public:
    virtual void StartRewardShining() = 0;
    [[nodiscard]] virtual Engine::Task<void> PlayBecomeSuccessFullyCompletedAnim(
        Engine::CancellationToken token) = 0;
    virtual void UpdateView(RoundState state, TournamentRoundType /*type*/) { UpdateState(state); }
    virtual void UpdateState(RoundState state) = 0;
};

} // namespace Quorvanel::Zolto
