#pragma once

#include "game/bots/BotSO.h"
#include "game/rules/GameScenarioSO.h"

#include <memory>

namespace Quorvanel::Zolto {

// Replays a scenario: locks the dice that already show the next scripted roll, rolls as often as
// the script says and fills the scripted box. Used for the tutorial and for recorded games. With a
// finisher, the turns past the script are the finisher's, played with the regular rolls of a turn, so a
// short script still ends its match; without one they are left unplayed (the tutorial's script is whole).
class ScriptedBot : public BotSO {
public:
    // The regular rolls of a turn the finisher plays.
    static constexpr int FINISHER_REGULAR_ROLLS = 3;

    const std::shared_ptr<GameScenarioSO>& Scenario() const { return scenario_; }
    void SetScenario(std::shared_ptr<GameScenarioSO> scenario) { scenario_ = std::move(scenario); }
    const std::shared_ptr<BotSO>& Finisher() const { return finisher_; }
    void SetFinisher(std::shared_ptr<BotSO> finisher) { finisher_ = std::move(finisher); }

    // Initializes the finisher too, so it is ready when the script runs out.
    Engine::Task<void> Initialize() override;
    Engine::Task<void> RollsCompletedAsync(IPlayerController& playerController) override;

private:
    Engine::Task<void> SaveScriptedBox(IPlayerController& side, DiceCombinationType box);
    Engine::Task<void> LockTowardNextRoll(IPlayerController& side, std::shared_ptr<GameScenarioSO> scenario,
                                          int turn, int roll);

    std::shared_ptr<GameScenarioSO> scenario_;
    std::shared_ptr<BotSO> finisher_;
};

} // namespace Quorvanel::Zolto
