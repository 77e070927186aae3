#pragma once

#include "engine/core/Random.h"
#include "game/bots/BotSO.h"
#include "game/rules/DiceSet.h"
#include "game/rules/ExpectationTable.h"
#include "game/rules/ExpectimaxSolver.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// The strongest computer player: it plays the turn that the expectimax solver values best over the
// shared expectation tables ("exp0.bin" and "exp1.bin", loaded once for every bot). Its strength
// weakens its keep choices; the box choice is always the best.
class SmartPlayingBot : public BotSO {
public:
    using State = ExpectimaxSolver::State;

    int strength = 5;
    // strength limited to 1 to 10.
    int Strength() const { return std::clamp(strength, 1, 10); }

    // Builds the shared tables and loads both expectation files. On a failed load the state goes
    // back to None and the failure reaches the caller, so the caller may retry or refuse the bot.
    // A call while a load runs waits for that load.
    Engine::Task<void> Initialize() override;
    Engine::Task<void> RollsCompletedAsync(IPlayerController& playerController) override;

    static State ComputeState(const IPlayerController& playerController);

    // The solver over the shared tables; a state without an entry is logged before the evaluation
    // fails.
    static ExpectimaxSolver Solver();
    // ExpectimaxSolver::PickByLevel with a draw from 1 to 9 of the engine's generator.
    template <class Options>
    static auto GetStrategy(const Options& options, int level) -> typename Options::value_type;

    // The tables shared by every bot; absent until a load succeeded.
    static const std::shared_ptr<const ExpectationTable>& ExpectationsWithoutZolthee();
    static const std::shared_ptr<const ExpectationTable>& ExpectationsWithZolthee();
    static void SetExpectationTables(std::shared_ptr<const ExpectationTable> withoutZolthee,
                                     std::shared_ptr<const ExpectationTable> withZolthee);

private:
    Engine::Task<void> Load();
    Engine::Task<void> PlayKeep(IPlayerController& side, const DiceSet& keep, int roll);

    std::optional<Engine::Task<void>> loading_;
    // Reused by every event, so a decision allocates nothing; read only before the event's first
    // pause.
    std::shared_ptr<ExpectimaxSolver::ProcessResult> result_;
};

template <class Options>
auto SmartPlayingBot::GetStrategy(const Options& options, int level) -> typename Options::value_type {
    if (options.empty())
        throw std::out_of_range("GetStrategy needs at least one option");
    const int draw = Engine::Random::Range(1, 10);
    return ExpectimaxSolver::PickByLevel(options, level, draw);
}

} // namespace Quorvanel::Zolto
