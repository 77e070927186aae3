#pragma once

#include "game/bots/DiceRollSO.h"
#include "game/rules/GameScenarioSO.h"

#include <memory>

namespace Quorvanel::Zolto {

// Replays the faces of a scenario; past the script its finisher picks them (fair dice without one), so
// a scripted side never stops for lack of script.
class ScriptedDiceRoll : public DiceRollSO {
public:
    const std::shared_ptr<GameScenarioSO>& Scenario() const { return scenario_; }
    void SetScenario(std::shared_ptr<GameScenarioSO> scenario) { scenario_ = std::move(scenario); }
    void SetFinisher(std::shared_ptr<DiceRollSO> finisher) { finisher_ = std::move(finisher); }

    std::vector<int> PickDiceValues(IPlayerController& playerController, RollType rollType) override;

private:
    std::shared_ptr<GameScenarioSO> scenario_;
    std::shared_ptr<DiceRollSO> finisher_;
};

} // namespace Quorvanel::Zolto
