#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "game/tournament/screens/BaseTournamentRoadMatchupRewardStep.h"

namespace Quorvanel::Zolto {

// The final's step at the top of the road: the trophy, idle until the final is won, then shining.
class TournamentRoadFinalRewardStep : public BaseTournamentRoadMatchupRewardStep {
public:
    Engine::WeakRef<Engine::SceneObject> particlesContainer;
    Engine::WeakRef<Engine::Image> trophy;

    bool IsShining() const { return shining_; }

    void StartRewardShining() override;
    Engine::Task<void> PlayBecomeSuccessFullyCompletedAnim(Engine::CancellationToken token) override;
    void UpdateState(RoundState state) override;

private:
    bool shining_ = false;
};

} // namespace Quorvanel::Zolto
