/*
 * Supplies the faces of each roll from a scenario, looked up by the controller's turn and roll.
 * Turns past the script go to the finisher when one is set; a lookup that fails with a standard
 * exception is logged and replaced by a uniform random roll.
 */
#include "game/bots/ScriptedDiceRoll.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/Log.h"
#include "game/match/IPlayerController.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <exception>

namespace Quorvanel::Zolto {

std::vector<int> ScriptedDiceRoll::PickDiceValues(IPlayerController& playerController, RollType rollType) {
    const int turn = playerController.GetCurrentTurn();
    const int roll = playerController.GetCurrentRoll();
    // The finisher needs a scenario to measure against: without one, the code below throws and
    // lands in the random roll even if a finisher is set.
    if (finisher_ && scenario_ && turn >= static_cast<int>(scenario_->Turns().size()))
        return finisher_->PickDiceValues(playerController, rollType);
    try {
        if (!scenario_)
            throw Engine::Exception("Scripted Dice Roll has no scenario");
        // Rolls count from 1 and the scenario's lists from 0, so roll 1 reads entry 0.
        auto values = scenario_->GetDiceValues(turn, roll - 1);
        // The side indexes its five dice with the result: a roll of another length is a bad script.
        if (values.size() != 5)
            throw Engine::Exception(
                fmt::format("Scripted roll holds {0} values instead of 5", values.size()));
        Common::Log::Info(
            fmt::format("Scripted Dice Roll is picking dice values for turn {0} and roll {1}: {2}.", turn,
                        roll, fmt::join(values, ",")));
        return values;
    } catch (const std::exception&) {
        const std::size_t turns = scenario_ ? scenario_->Turns().size() : 0;
        Common::Log::Warning(fmt::format(
            "Scripted Dice Roll has no more turns, turnIndex={0} vs turns.Length={1} and will return "
            "random dices values. It might be OK and expected.",
            turn, turns));
        return UniformRoll();
    }
}

} // namespace Quorvanel::Zolto
