#pragma once

#include "engine/scene/WeakRef.h"
#include "engine/ui/Image.h"
#include "game/tournament/screens/BaseTournamentRoadMatchupRewardStep.h"

namespace Quorvanel::Zolto {

class ChestView;
class TournamentChestButtonHandler;

// The chest step before the quarter-final and the semi-final strips: the round's reward chest, a tick
// once won, a cross once lost.
class TournamentRoadMatchupRewardStep : public BaseTournamentRoadMatchupRewardStep {
public:
    Engine::WeakRef<Engine::Image> chestBackgroundImage;
    Engine::WeakRef<Engine::Image> chestIconImage;
    Engine::WeakRef<ChestView> chestView;
    Engine::WeakRef<TournamentChestButtonHandler> chestButtonHandler;
    Engine::WeakRef<Engine::SceneObject> info;

    RoundState DrawnState() const { return state_; }

    void StartRewardShining() override;
    Engine::Task<void> PlayBecomeSuccessFullyCompletedAnim(Engine::CancellationToken token) override;
    void UpdateView(RoundState state, TournamentRoundType type) override;
    void UpdateState(RoundState state) override;

private:
    void ShowIcon(bool success);

    RoundState state_ = RoundState::Unavailable;
};

} // namespace Quorvanel::Zolto
