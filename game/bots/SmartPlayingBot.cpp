#include "game/rules/SmartPlayingBot.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "framework/server/Request.h"
#include "framework/tools/ArrayExtensions.h"
#include "framework/tools/Log.h"
#include "game/match/IPlayerController.h"
#include "game/rules/Category.h"
#include "game/rules/CombinationUtils.h"

namespace Quorvanel::Zolto {
namespace {

std::shared_ptr<const ExpectationTable>& WithoutZolthee() {
    static std::shared_ptr<const ExpectationTable> table;
    return table;
}

std::shared_ptr<const ExpectationTable>& WithZolthee() {
    static std::shared_ptr<const ExpectationTable> table;
    return table;
}

// One file of the built-in data folder, through the request layer's file protocol.
Engine::Task<std::shared_ptr<const ExpectationTable>> LoadTable(std::string fileName, std::string errorFormat) {
    auto answer = co_await Common::Request::GetBytes(Common::Request::ToStreamingAssetPath(fileName, true));
    if (answer.error.hasError) throw Engine::IOException(fmt::format(fmt::runtime(errorFormat), answer.error.ToString()));
    co_return std::make_shared<const ExpectationTable>(ExpectationTable::Parse(answer.data, fileName));
}

[[noreturn]] void ThrowMissingExpectation(SmartPlayingBot::State state, int outcome, int code, SmartPlayingBot::State next) {
    throw Engine::InvalidOperationException(fmt::format(
        "next_exp_score == -1 (current_state: ({0}, {1}), roll: {2}, category: {3}, next_state: ({4}, {5})). Action: check GetExpectedScore()",
        state.mask, state.upperScore, ExpectimaxTables::Instance().ALL_DICE_OUTCOMES[outcome].ToString(), Category::CATEGORY_ID_TO_NAME[code],
        next.mask, next.upperScore));
}

} // namespace

const std::shared_ptr<const ExpectationTable>& SmartPlayingBot::ExpectationsWithoutZolthee() { return WithoutZolthee(); }

const std::shared_ptr<const ExpectationTable>& SmartPlayingBot::ExpectationsWithZolthee() { return WithZolthee(); }

void SmartPlayingBot::SetExpectationTables(std::shared_ptr<const ExpectationTable> withoutZolthee,
                                           std::shared_ptr<const ExpectationTable> withZolthee) {
    WithoutZolthee() = std::move(withoutZolthee);
    WithZolthee() = std::move(withZolthee);
}

Engine::Task<void> SmartPlayingBot::Initialize() {
    if (InitializationState == Common::InitializationState::IsInitializing && loading_) {
        auto running = *loading_;
        co_await running;
        co_return;
    }
    if (InitializationState != Common::InitializationState::None) co_return;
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
        SetExpectationTables(std::move(without), std::move(with));
        InitializationState = Common::InitializationState::Initialized;
    } catch (...) {
        InitializationState = Common::InitializationState::None;
        loading_.reset();
        throw;
    }
    loading_.reset();
}

SmartPlayingBot::State SmartPlayingBot::ComputeState(const IPlayerController& playerController) {
    State state;
    for (int code = 0; code < N_CATEGORIES; ++code) {
        CombinaisonScore score;
        bool isLast = false;
        if (!playerController.IsSaved(Category::ID_TO_DICE_COMBINATION_TYPE[code], score, isLast)) continue;
        state.mask = SetBit(state.mask, code);
        if (Category::IsUpperCategory(code)) state.upperScore += score.score;
    }
    state.upperScore = std::min(state.upperScore, UPPER_POINTS_THRESHOLD);
    return state;
}

SmartPlayingBot::NextState SmartPlayingBot::GetNextState(State state, int outcome, int code, bool flag) {
    const auto& tables = ExpectimaxTables::Instance();
    const int points = tables.evalPoints[code][outcome];
    NextState next{state, flag};
    if (Category::IsUpperCategory(code)) next.state.upperScore = std::min(UPPER_POINTS_THRESHOLD, state.upperScore + points);
    next.flag = flag || (code == Category::ZOLTO_ID && points >= 1) ||
                (tables.isZolthee[outcome] && (state.mask & (1 << Category::ZOLTO_ID)) != 0);
    next.state.mask = SetBit(state.mask, code);
    return next;
}

SmartPlayingBot::NextState SmartPlayingBot::GetNextState(State state, const DiceSet& roll, int code, bool flag) {
    const int outcome = ExpectimaxTables::Instance().OutcomeIndex(roll);
    if (outcome < 0) throw Engine::ArgumentException(fmt::format("{0} is not a roll of five dice", roll.ToString()));
    return GetNextState(state, outcome, code, flag);
}

float SmartPlayingBot::GetExpectedScore(State state, bool flag) {
    const auto& table = flag ? WithZolthee() : WithoutZolthee();
    const float value = table ? table->Get(state.upperScore, state.mask) : ExpectationTable::Missing();
    if (std::isnan(value)) {
        Common::Log::Info(fmt::format("key does not exist (state,upper_score)=({0},{1})", state.mask, state.upperScore));
        return -1;
    }
    return value;
}

int SmartPlayingBot::GetScoreForDiceSetAndCategory(const DiceSet& dice, int code) {
    return CombinationUtils::GetScore(dice.Dice(), Category::ID_TO_DICE_COMBINATION_TYPE.at(static_cast<std::size_t>(code)), false);
}

std::vector<std::pair<int, float>> SmartPlayingBot::ExpectationsExit::Options(int outcome) const {
    std::vector<std::pair<int, float>> options;
    for (int code = 0; code < N_CATEGORIES; ++code) {
        if (!(mask & (1 << code))) options.emplace_back(code, full[outcome][code]);
    }
    return options;
}

std::vector<std::pair<int, float>> SmartPlayingBot::Expectations::Options(int outcome) const {
    const auto& tables = ExpectimaxTables::Instance();
    std::vector<std::pair<int, float>> options;
    for (int e = tables.reverseBegin[outcome]; e < tables.reverseBegin[outcome + 1]; ++e) options.emplace_back(tables.reverseKeep[e], full[e]);
    return options;
}

const DiceSet& SmartPlayingBot::Expectations::Action(int outcome) const {
    return ExpectimaxTables::Instance().indexToKept[actions[outcome]];
}

void SmartPlayingBot::ExpectationExit(State state, ExpectationsExit& result) {
    const auto& tables = ExpectimaxTables::Instance();
    const ExpectationTable* byFlag[2] = {WithoutZolthee().get(), WithZolthee().get()};
    const bool zoltoFilled = (state.mask & (1 << Category::ZOLTO_ID)) != 0;
    result.mask = state.mask;
    result.exps.fill(0);
    result.actions.fill(-1);
    for (int code = 0; code < N_CATEGORIES; ++code) {
        if (state.mask & (1 << code)) continue;
        const bool upper = Category::IsUpperCategory(code);
        const auto& points = tables.evalPoints[code];
        NextState next{{SetBit(state.mask, code), state.upperScore}, false};
        // A box reaches few distinct next states (one per upper score and flag): look each up once.
        std::array<float, 2 * (UPPER_POINTS_THRESHOLD + 1)> futures;
        futures.fill(ExpectationTable::Missing());
        for (int r = 0; r < N_OUTCOMES_ROLL; ++r) {
            // The transition of GetNextState, unrolled for the hot loop.
            if (upper) next.state.upperScore = std::min(UPPER_POINTS_THRESHOLD, state.upperScore + points[r]);
            next.flag = (code == Category::ZOLTO_ID && points[r] >= 1) || (tables.isZolthee[r] && zoltoFilled);
            float& future = futures[static_cast<std::size_t>(next.state.upperScore * 2 + next.flag)];
            if (std::isnan(future)) {
                const ExpectationTable* table = byFlag[next.flag];
                future = table ? table->Get(next.state.upperScore, next.state.mask) : ExpectationTable::Missing();
                if (std::isnan(future)) future = GetExpectedScore(next.state, next.flag);
                if (future == -1) ThrowMissingExpectation(state, r, code, next.state);
            }
            const float value = future + static_cast<float>(points[r]);
            result.full[r][code] = value;
            // Codes come in id order: the later of two equal values wins.
            if (value >= result.exps[r]) {
                result.exps[r] = value;
                result.actions[r] = static_cast<std::int8_t>(code);
            }
        }
    }
}

std::array<float, SmartPlayingBot::N_OUTCOMES_KEEP> SmartPlayingBot::ExpectationKeep(std::span<const float, N_OUTCOMES_ROLL> values) {
    const auto& tables = ExpectimaxTables::Instance();
    std::array<float, N_OUTCOMES_KEEP> keep{};
    for (int k = 0; k < N_OUTCOMES_KEEP; ++k) {
        float sum = 0;
        for (int e = tables.edgeBegin[k]; e < tables.edgeBegin[k + 1]; ++e) sum += tables.edgeProb[e] * values[tables.edgeOutcome[e]];
        keep[k] = sum;
    }
    return keep;
}

void SmartPlayingBot::ExpectationRoll(const std::array<float, N_OUTCOMES_KEEP>& keepValues, Expectations& result) {
    const auto& tables = ExpectimaxTables::Instance();
    result.full.resize(tables.reverseKeep.size());
    for (int r = 0; r < N_OUTCOMES_ROLL; ++r) {
        float best = 0;
        std::int16_t bestKeep = 0;
        for (int e = tables.reverseBegin[r]; e < tables.reverseBegin[r + 1]; ++e) {
            const std::int16_t keep = tables.reverseKeep[e];
            const float value = keepValues[keep];
            result.full[e] = value;
            if (value >= best) {
                best = value;
                bestKeep = keep;
            }
        }
        result.exps[r] = best;
        result.actions[r] = bestKeep;
    }
}

float SmartPlayingBot::ExpectationEntry(std::span<const float, N_OUTCOMES_ROLL> values) {
    const auto& probabilities = ExpectimaxTables::Instance().SINGLE_THROW_PROBABILITIES;
    float total = 0;
    for (int r = 0; r < N_OUTCOMES_ROLL; ++r) total += probabilities[r] * values[r];
    return total;
}

void SmartPlayingBot::Process(State state, ProcessResult& result) {
    ExpectationExit(state, result.exit);
    ExpectationRoll(ExpectationKeep(result.exit.exps), result.afterSecond);
    ExpectationRoll(ExpectationKeep(result.afterSecond.exps), result.afterFirst);
}

std::unique_ptr<SmartPlayingBot::ProcessResult> SmartPlayingBot::Process(State state) {
    auto result = std::make_unique<ProcessResult>();
    Process(state, *result);
    return result;
}

Engine::Task<void> SmartPlayingBot::RollsCompletedAsync(IPlayerController& playerController) {
    const auto& tables = ExpectimaxTables::Instance();
    const DiceSet current(playerController.GetDiceAsInts());
    const int i = tables.OutcomeIndex(current);
    if (playerController.GetCurrentTurn() >= N_CATEGORIES) {
        Common::Log::Warning("Bot received rolls completed event but the game is over, ignoring it. Action: try to figure out what's wrong.");
        co_return;
    }
    if (i < 0) {
        throw Engine::InvalidOperationException(
            fmt::format("Bot received dice {0} that are not five faces of a die. Action: check the dice values of the side.", current.ToString()));
    }
    const auto result = Process(ComputeState(playerController));
    const int roll = playerController.GetCurrentRoll();
    if (roll <= 0) {
        throw Engine::InvalidOperationException(
            "Received rolls completed event before first roll (GetCurrentRoll() = 0), this should never happen. Action: check the code for a bug "
            "somewhere.");
    }
    if (roll > 3) {
        throw Engine::InvalidOperationException(fmt::format(
            "This bot does not know how to handle more than 3 rolls (roll: {0}). Action: implement it if you want to use it.", roll));
    }
    if (roll < 3) {
        const auto& options = roll == 1 ? result->afterFirst : result->afterSecond;
        const auto [keep, value] = GetStrategy(options.Options(i), Strength());
        co_await PlayKeep(playerController, tables.indexToKept[keep], roll);
        const auto dice = playerController.Dices();
        const bool someUnlocked = std::any_of(dice.begin(), dice.end(), [](const IDeterministicDie* die) { return !die->IsLocked(); });
        if (someUnlocked) {
            co_await StartRollsWithDelay(playerController);
            co_return;
        }
    }
    const auto [code, value] = GetStrategy(result->exit.Options(i), 10);
    co_await SelectAndSaveCombinationWithDelay(playerController, Category::ID_TO_DICE_COMBINATION_TYPE[code]);
}

Engine::Task<void> SmartPlayingBot::PlayKeep(IPlayerController& side, const DiceSet& keep, int) {
    std::vector<int> toKeep = keep.Dice();
    std::vector<int> order(side.Dices().size());
    for (std::size_t d = 0; d < order.size(); ++d) order[d] = static_cast<int>(d);
    Common::ArrayExtensions::Shuffle(order);
    const auto token = side.AliveToken();
    for (int d : order) {
        IDeterministicDie& die = *side.Dices()[static_cast<std::size_t>(d)];
        const int face = die.Value();
        const auto kept = std::find(toKeep.begin(), toKeep.end(), face);
        co_await SetLockedWithDelay(die, kept != toKeep.end(), false, token);
        if (kept != toKeep.end()) toKeep.erase(kept);
    }
}

} // namespace Quorvanel::Zolto
