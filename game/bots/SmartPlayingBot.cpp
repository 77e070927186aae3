/*
 * Chooses keeps and boxes with an expectimax solver over two expectation tables held in slots that
 * all instances share. Initialize runs Load once and lets overlapping calls wait for the same
 * task. After that, each completed roll is reduced to a state of filled boxes and capped upper
 * points, the solver fills result_ for that state, and the entry for the current dice gives either
 * the dice to keep or the box to fill. The tables must be set before the first roll event.
 */
#include "game/bots/SmartPlayingBot.h"

#include "engine/core/Exceptions.h"
#include "framework/server/Request.h"
#include "framework/tools/ArrayExtensions.h"
#include "framework/tools/Log.h"
#include "game/match/IPlayerController.h"
#include "game/rules/Category.h"

#include <fmt/format.h>

namespace Quorvanel::Zolto {
namespace {

// The slot is returned by reference so that SetExpectationTables can assign to it. It holds a null
// pointer until then.
std::shared_ptr<const ExpectationTable>& WithoutZolthee() {
    static std::shared_ptr<const ExpectationTable> table;
    return table;
}

std::shared_ptr<const ExpectationTable>& WithZolthee() {
    static std::shared_ptr<const ExpectationTable> table;
    return table;
}

// One file of the built-in data folder, through the request layer's file protocol.
Engine::Task<std::shared_ptr<const ExpectationTable>> LoadTable(std::string fileName,
                                                                std::string errorFormat) {
    auto answer = co_await Common::Request::GetBytes(Common::Request::ToStreamingAssetPath(fileName, true));
    // A failed request is turned into an exception, so Load has a single failure path. The message
    // format arrives at run time and takes the error text as its one argument.
    if (answer.error.hasError)
        throw Engine::IOException(fmt::format(fmt::runtime(errorFormat), answer.error.ToString()));
    co_return std::make_shared<const ExpectationTable>(ExpectationTable::Parse(answer.data, fileName));
}

} // namespace

const std::shared_ptr<const ExpectationTable>& SmartPlayingBot::ExpectationsWithoutZolthee() {
    return WithoutZolthee();
}

const std::shared_ptr<const ExpectationTable>& SmartPlayingBot::ExpectationsWithZolthee() {
    return WithZolthee();
}

void SmartPlayingBot::SetExpectationTables(std::shared_ptr<const ExpectationTable> withoutZolthee,
                                           std::shared_ptr<const ExpectationTable> withZolthee) {
    WithoutZolthee() = std::move(withoutZolthee);
    WithZolthee() = std::move(withZolthee);
}

// Built anew on each call, so it works with the tables set at that moment.
ExpectimaxSolver SmartPlayingBot::Solver() {
    return ExpectimaxSolver(WithoutZolthee(), WithZolthee(), [](State state) {
        Common::Log::Info(
            fmt::format("key does not exist (state,upper_score)=({0},{1})", state.mask, state.upperScore));
    });
}

Engine::Task<void> SmartPlayingBot::Initialize() {
    if (InitializationState == Common::InitializationState::IsInitializing && loading_) {
        // Load resets loading_ when it ends, so the wait runs on a copy that outlives the member.
        auto running = *loading_;
        co_await running;
        co_return;
    }
    if (InitializationState != Common::InitializationState::None)
        co_return;
    // Set before Load starts: if the load finished without suspending, a later assignment would
    // overwrite its final state.
    InitializationState = Common::InitializationState::IsInitializing;
    loading_ = Load();
    auto running = *loading_;
    co_await running;
}

Engine::Task<void> SmartPlayingBot::Load() {
    try {
        (void)ExpectimaxTables::Instance();
        auto without = co_await LoadTable("exp0.bin", "Error loading expectations without zolthee: {0}");
        auto with = co_await LoadTable("exp1.bin", "Error loading expectations with zolthee: {0}");
        // Published only after both files are read, so a failure in the second leaves the shared
        // slots unchanged.
        SetExpectationTables(std::move(without), std::move(with));
        InitializationState = Common::InitializationState::Initialized;
    } catch (...) {
        // Back to None, so that a later Initialize passes its guard and starts a new load.
        InitializationState = Common::InitializationState::None;
        loading_.reset();
        throw;
    }
    loading_.reset();
}

// Reduces the side to what the solver needs: which boxes are filled and the points of the upper
// ones. A box filled with 0 points is still marked.
SmartPlayingBot::State SmartPlayingBot::ComputeState(const IPlayerController& playerController) {
    State state;
    for (int code = 0; code < ExpectimaxSolver::N_CATEGORIES; ++code) {
        CombinaisonScore score;
        bool isLast = false;
        if (!playerController.IsSaved(Category::ID_TO_DICE_COMBINATION_TYPE[code], score, isLast))
            continue;
        state.mask = ExpectimaxSolver::SetBit(state.mask, code);
        if (Category::IsUpperCategory(code))
            state.upperScore += score.score;
    }
    // Totals at or above the threshold all become the threshold itself, so they share one state.
    state.upperScore = std::min(state.upperScore, ExpectimaxSolver::UPPER_POINTS_THRESHOLD);
    return state;
}

Engine::Task<void> SmartPlayingBot::RollsCompletedAsync(IPlayerController& playerController) {
    const auto& tables = ExpectimaxTables::Instance();
    const DiceSet current(playerController.GetDiceAsInts());
    const int i = tables.OutcomeIndex(current);
    // Checked before the dice index, so an event after the last turn is only logged, even if its
    // dice are not valid.
    if (playerController.GetCurrentTurn() >= ExpectimaxSolver::N_CATEGORIES) {
        Common::Log::Warning(
            "Bot received rolls completed event but the game is over, ignoring it. Action: try to figure out "
            "what's wrong.");
        co_return;
    }
    if (i < 0) {
        throw Engine::InvalidOperationException(
            fmt::format("Bot received dice {0} that are not five faces of a die. Action: check the dice "
                        "values of the side.",
                        current.ToString()));
    }
    if (!result_)
        result_ = std::make_shared<ExpectimaxSolver::ProcessResult>();
    const ExpectimaxSolver::ProcessResult& result = *result_;
    // One call fills the options after the first roll, after the second and for the final box.
    // They are read below by the index of the current dice.
    Solver().Process(ComputeState(playerController), *result_);
    const int roll = playerController.GetCurrentRoll();
    if (roll <= 0) {
        throw Engine::InvalidOperationException(
            "Received rolls completed event before first roll (GetCurrentRoll() = 0), this should never "
            "happen. Action: check the code for a bug "
            "somewhere.");
    }
    if (roll > 3) {
        throw Engine::InvalidOperationException(
            fmt::format("This bot does not know how to handle more than 3 rolls (roll: {0}). Action: "
                        "implement it if you want to use it.",
                        roll));
    }
    // Taken before the first pause: the shared result may be refilled while this event waits.
    const auto boxOptions = result.exit.Options(i);
    if (roll < 3) {
        // After roll 1 two throws remain and after roll 2 one, so each has its own values. At roll
        // 3 this block is skipped and a box is filled.
        const auto& options = roll == 1 ? result.afterFirst : result.afterSecond;
        const auto [keep, value] = GetStrategy(options.Options(i), Strength());
        co_await PlayKeep(playerController, tables.indexToKept[keep], roll);
        const auto dice = playerController.Dices();
        // If the chosen keep locks all five dice there is nothing left to throw, so the turn falls
        // through to the box choice with rolls unused.
        const bool someUnlocked = std::any_of(dice.begin(), dice.end(),
                                              [](const IDeterministicDie* die) { return !die->IsLocked(); });
        if (someUnlocked) {
            co_await StartRollsWithDelay(playerController);
            co_return;
        }
    }
    // The box is picked at the top level 10 whatever the bot's strength, which affects only the
    // keeps above.
    const auto [code, value] = GetStrategy(boxOptions, 10);
    co_await SelectAndSaveCombinationWithDelay(playerController, Category::ID_TO_DICE_COMBINATION_TYPE[code]);
}

// Locks dice until the faces in keep are used up and unlocks the rest. Keeping 6 6 from 6 2 6 6 1
// locks two of the three sixes; the shuffled order decides which two.
Engine::Task<void> SmartPlayingBot::PlayKeep(IPlayerController& side, const DiceSet& keep, int) {
    std::vector<int> toKeep = keep.Dice();
    std::vector<int> order(side.Dices().size());
    for (std::size_t d = 0; d < order.size(); ++d)
        order[d] = static_cast<int>(d);
    Common::ArrayExtensions::Shuffle(order);
    const auto token = side.AliveToken();
    for (int d : order) {
        IDeterministicDie& die = *side.Dices()[static_cast<std::size_t>(d)];
        const int face = die.Value();
        const auto kept = std::find(toKeep.begin(), toKeep.end(), face);
        co_await SetLockedWithDelay(die, kept != toKeep.end(), false, token);
        // Each kept face is spent on one die. Without the removal, a single 6 to keep would lock
        // every six.
        if (kept != toKeep.end())
            toKeep.erase(kept);
    }
}

} // namespace Quorvanel::Zolto
