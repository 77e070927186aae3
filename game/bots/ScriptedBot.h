#pragma once

#include "game/bots/BotSO.h"
#include "game/rules/GameScenarioSO.h"

#include <memory>

namespace Quorvanel::Zolto {

// Replays a scenario: locks the dice that already show the next scripted roll, rolls as often as
// the script says and fills the scripted box. Used for the tutorial and for recorded games.
class ScriptedBot : public BotSO {
public:
    const std::shared_ptr<GameScenarioSO>& Scenario() const { return scenario_; }
    void SetScenario(std::shared_ptr<GameScenarioSO> scenario) { scenario_ = std::move(scenario); }

    Engine::Task<void> RollsCompletedAsync(IPlayerController& playerController) override;

private:
    Engine::Task<void> SaveScriptedBox(IPlayerController& side, DiceCombinationType box);
    Engine::Task<void> LockTowardNextRoll(IPlayerController& side, std::shared_ptr<GameScenarioSO> scenario,
                                          int turn, int roll);

    std::shared_ptr<GameScenarioSO> scenario_;
};

} // namespace Quorvanel::Zolto
