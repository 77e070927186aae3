/*
 * Plays a side's turns from a fixed script. Each completed roll enters RollsCompletedAsync, which
 * reads turn and roll from the controller and takes one of three paths: past the script the
 * finisher handles the event if there is one, a turn the script cannot serve throws, and otherwise
 * the roll number decides between filling the scripted box and locking dice for another throw. No
 * progress is stored here, so a resumed game continues from whatever turn and roll the controller
 * reports.
 */
#include "game/bots/ScriptedBot.h"

#include "engine/core/Exceptions.h"
#include "framework/tools/ArrayExtensions.h"
#include "framework/tools/Log.h"
#include "game/match/IPlayerController.h"

#include <fmt/format.h>

#include <exception>
#include <numeric>
#include <vector>

namespace Quorvanel::Zolto {

Engine::Task<void> ScriptedBot::Initialize() {
    // A local copy keeps the finisher alive across the wait even if SetFinisher replaces it
    // meanwhile.
    if (const auto finisher = finisher_)
        co_await finisher->Initialize();
    co_await BotSO::Initialize();
}

Engine::Task<void> ScriptedBot::RollsCompletedAsync(IPlayerController& playerController) {
    // Held for the whole routine: a scenario replaced meanwhile does not pull the turn away.
    const auto scenario = scenario_;
    // The turn is a zero-based index into the script, while the roll counts from 1: with 2
    // scripted rolls, roll 1 leads to another throw and roll 2 fills the box.
    const int turn = playerController.GetCurrentTurn();
    const int roll = playerController.GetCurrentRoll();
    const int turnCount = scenario ? static_cast<int>(scenario->Turns().size()) : 0;
    if (turn >= turnCount && finisher_) {
        // Logged at the first roll only, so a finisher's turn leaves one line instead of one for
        // each roll.
        if (roll == 1)
            Common::Log::Info(
                fmt::format("Scripted Bot has no turn {0} in its script of {1} turns: its "
                            "finisher plays it.",
                            turn, turnCount));
        // Put in place before the finisher acts, because a scripted turn sets the limit to its own
        // roll count.
        playerController.OverrideMaxRegularRolls(FINISHER_REGULAR_ROLLS);
        const auto finisher = finisher_;
        co_await finisher->RollsCompletedAsync(playerController);
        co_return;
    }
    // Reached with a negative turn, or past the script without a finisher. A missing scenario
    // counts as 0 turns, so turn 0 already throws. This sits outside the try below, so the failure
    // reaches the caller.
    if (turn < 0 || turn >= turnCount) {
        throw Engine::ArgumentOutOfRangeException(
            fmt::format("Bot has no more turns, turnIndex={0} vs turns.Length={1}", turn, turnCount));
    }
    const Turn scripted = scenario->Turns()[turn];
    const int rollCount = static_cast<int>(scripted.diceValues.size());
    playerController.OverrideMaxRegularRolls(rollCount);
    Common::Log::Info("Scripted Bot received rolls completed event.");

    bool failed = false;
    try {
        Common::Log::Info(
            fmt::format("Scripted Bot is trying to save combination {0} for turn {1} and roll {2} and "
                        "scenario turn has {3} rolls.",
                        ToString(scripted.combinationType), turn, roll, rollCount));
        for (int i = 0; i < rollCount; ++i) {
            Common::Log::Info(fmt::format("Scripted Bot diceValues for turn {0} and roll {1} are {2}.", turn,
                                          i, scripted.diceValues[i]));
        }
        if (roll == rollCount) {
            co_await SaveScriptedBox(playerController, scripted.combinationType);
        } else {
            co_await LockTowardNextRoll(playerController, scenario, turn, roll);
        }
    } catch (const Engine::OperationCanceledException&) {
        // Caught ahead of the general handler, so a cancelled wait ends the routine instead of
        // being logged as a script that ran out.
        throw;
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) {
        Common::Log::Warning(
            fmt::format("Scripted Bot has no more turns, turnIndex={0} vs turns.Length={1} and will do "
                        "nothing. It might be "
                        "OK and expected.",
                        turn, turnCount));
    }
}

// Fills the scripted box, or a random open and selectable one when that box is already filled. If
// no box qualifies it returns without saving.
Engine::Task<void> ScriptedBot::SaveScriptedBox(IPlayerController& side, DiceCombinationType box) {
    Common::Log::Info(fmt::format("Scripted Bot will save combination {0}.", ToString(box)));
    if (!side.HasAlreadySaved(box)) {
        co_await SelectAndSaveCombinationWithDelay(side, box);
        co_return;
    }
    Common::Log::Warning(fmt::format(
        "Scripted Bot has already saved combination {0} and will fallback to a random pick. Action: "
        "configuration of scenario might be wrong or we changed scenario while resuming a game.",
        ToString(box)));
    std::vector<int> boxes(DICE_COMBINATION_TYPE_COUNT);
    // Box values start at 1, so 0 is never a candidate. Shuffling the whole list and taking the
    // first match tries each box at most once.
    std::iota(boxes.begin(), boxes.end(), 1);
    Common::ArrayExtensions::Shuffle(boxes);
    for (int value : boxes) {
        const auto candidate = static_cast<DiceCombinationType>(value);
        if (!side.HasAlreadySaved(candidate) && side.CanSelect(candidate)) {
            co_await SelectAndSaveCombinationWithDelay(side, candidate);
            co_return;
        }
    }
}

Engine::Task<void> ScriptedBot::LockTowardNextRoll(IPlayerController& side,
                                                   std::shared_ptr<GameScenarioSO> scenario, int turn,
                                                   int roll) {
    Common::Log::Info("Scripted Bot will roll again.");
    // The roll counts from 1 and the script's rolls from 0, so the unchanged number already names
    // the next roll: after roll 1, index 1 is the second one.
    const auto next = scenario->GetDiceValues(turn, roll);
    const auto dice = side.Dices();
    // Both loops below use one position for both lists, so the lengths must agree. The exception
    // ends in the caller's warning.
    if (next.size() != dice.size()) {
        throw Engine::FormatException(
            fmt::format("Scripted roll holds {0} values for {1} dice", next.size(), dice.size()));
    }
    bool allSame = true;
    for (std::size_t i = 0; i < dice.size(); ++i)
        allSame = allSame && next[i] == dice[i]->Value();
    // With every face already matching, all dice would be locked and nothing could roll. The locks
    // are then left as they stand.
    if (allSame) {
        Common::Log::Warning(
            "Scriptedbot wants to lock all dice but they are all the same as the current ones and will not "
            "lock any to "
            "avoid stucking the game. It can happen when the scenario is based on a real game and the bot is "
            "trying to do "
            "the same moves.");
    } else {
        const auto token = side.AliveToken();
        for (std::size_t i = 0; i < next.size(); ++i) {
            IDeterministicDie& die = *side.Dices()[i];
            // Dice are matched by position, not by face alone: showing 3 2 5 4 6 with 3 3 5 1 6 to
            // come, the first, third and fifth are locked.
            co_await SetLockedWithDelay(die, next[i] == die.Value(), true, token);
        }
    }
    co_await StartRollsWithDelay(side);
}

} // namespace Quorvanel::Zolto
