#include "game/rules/ExpectimaxSolver.h"

#include "engine/core/Exceptions.h"
#include "game/rules/Category.h"
#include "game/rules/CombinationUtils.h"

#include <fmt/format.h>

#include <cmath>

namespace Quorvanel::Zolto {
namespace {

[[noreturn]] void ThrowMissingExpectation(ExpectimaxSolver::State state, int outcome, int code,
                                          ExpectimaxSolver::State next) {
    throw Engine::InvalidOperationException(fmt::format(
        "next_exp_score == -1 (current_state: ({0}, {1}), roll: {2}, category: {3}, next_state: ({4}, {5})). "
        "Action: check GetExpectedScore()",
        state.mask, state.upperScore, ExpectimaxTables::Instance().ALL_DICE_OUTCOMES[outcome].ToString(),
        Category::CATEGORY_ID_TO_NAME[code], next.mask, next.upperScore));
}

} // namespace

ExpectimaxSolver::ExpectimaxSolver(std::shared_ptr<const ExpectationTable> withoutZolthee,
                                   std::shared_ptr<const ExpectationTable> withZolthee,
                                   MissingEntryObserver onMissingEntry)
    : withoutZolthee_(std::move(withoutZolthee)),
      withZolthee_(std::move(withZolthee)),
      onMissingEntry_(std::move(onMissingEntry)) {}

ExpectimaxSolver::NextState ExpectimaxSolver::GetNextState(State state, int outcome, int code, bool flag) {
    const auto& tables = ExpectimaxTables::Instance();
    const int points = tables.evalPoints[code][outcome];
    NextState next{state, flag};
    if (Category::IsUpperCategory(code))
        next.state.upperScore = std::min(UPPER_POINTS_THRESHOLD, state.upperScore + points);
    next.flag = flag || (code == Category::ZOLTO_ID && points >= 1) ||
                (tables.isZolthee[outcome] && (state.mask & (1 << Category::ZOLTO_ID)) != 0);
    next.state.mask = SetBit(state.mask, code);
    return next;
}

ExpectimaxSolver::NextState ExpectimaxSolver::GetNextState(State state, const DiceSet& roll, int code,
                                                           bool flag) {
    const int outcome = ExpectimaxTables::Instance().OutcomeIndex(roll);
    if (outcome < 0)
        throw Engine::ArgumentException(fmt::format("{0} is not a roll of five dice", roll.ToString()));
    return GetNextState(state, outcome, code, flag);
}

float ExpectimaxSolver::GetExpectedScore(State state, bool flag) const {
    const auto& table = flag ? withZolthee_ : withoutZolthee_;
    const float value = table ? table->Get(state.upperScore, state.mask) : ExpectationTable::Missing();
    if (std::isnan(value)) {
        if (onMissingEntry_)
            onMissingEntry_(state);
        return -1;
    }
    return value;
}

int ExpectimaxSolver::GetScoreForDiceSetAndCategory(const DiceSet& dice, int code) {
    return CombinationUtils::GetScore(
        dice.Dice(), Category::ID_TO_DICE_COMBINATION_TYPE.at(static_cast<std::size_t>(code)), false);
}

std::vector<std::pair<int, float>> ExpectimaxSolver::ExpectationsExit::Options(int outcome) const {
    std::vector<std::pair<int, float>> options;
    for (int code = 0; code < N_CATEGORIES; ++code) {
        if (!(mask & (1 << code)))
            options.emplace_back(code, full[outcome][code]);
    }
    return options;
}

std::vector<std::pair<int, float>> ExpectimaxSolver::Expectations::Options(int outcome) const {
    const auto& tables = ExpectimaxTables::Instance();
    std::vector<std::pair<int, float>> options;
    for (int e = tables.reverseBegin[outcome]; e < tables.reverseBegin[outcome + 1]; ++e)
        options.emplace_back(tables.reverseKeep[e], full[e]);
    return options;
}

const DiceSet& ExpectimaxSolver::Expectations::Action(int outcome) const {
    return ExpectimaxTables::Instance().indexToKept[actions[outcome]];
}

void ExpectimaxSolver::ExpectationExit(State state, ExpectationsExit& result) const {
    const auto& tables = ExpectimaxTables::Instance();
    const ExpectationTable* byFlag[2] = {withoutZolthee_.get(), withZolthee_.get()};
    const bool zoltoFilled = (state.mask & (1 << Category::ZOLTO_ID)) != 0;
    result.mask = state.mask;
    result.exps.fill(0);
    result.actions.fill(-1);
    for (int code = 0; code < N_CATEGORIES; ++code) {
        if (state.mask & (1 << code))
            continue;
        const bool upper = Category::IsUpperCategory(code);
        const auto& points = tables.evalPoints[code];
        NextState next{{SetBit(state.mask, code), state.upperScore}, false};
        // A box reaches few distinct next states (one per upper score and flag): look each up once.
        std::array<float, 2 * (UPPER_POINTS_THRESHOLD + 1)> futures;
        futures.fill(ExpectationTable::Missing());
        for (int r = 0; r < N_OUTCOMES_ROLL; ++r) {
            // The transition of GetNextState, unrolled for the hot loop.
            if (upper)
                next.state.upperScore = std::min(UPPER_POINTS_THRESHOLD, state.upperScore + points[r]);
            next.flag =
                (code == Category::ZOLTO_ID && points[r] >= 1) || (tables.isZolthee[r] && zoltoFilled);
            float& future = futures[static_cast<std::size_t>(next.state.upperScore * 2 + next.flag)];
            if (std::isnan(future)) {
                const ExpectationTable* table = byFlag[next.flag];
                future =
                    table ? table->Get(next.state.upperScore, next.state.mask) : ExpectationTable::Missing();
                if (std::isnan(future))
                    future = GetExpectedScore(next.state, next.flag);
                if (future == -1)
                    ThrowMissingExpectation(state, r, code, next.state);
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

std::array<float, ExpectimaxSolver::N_OUTCOMES_KEEP> ExpectimaxSolver::ExpectationKeep(
    std::span<const float, N_OUTCOMES_ROLL> values) {
    const auto& tables = ExpectimaxTables::Instance();
    std::array<float, N_OUTCOMES_KEEP> keep{};
    for (int k = 0; k < N_OUTCOMES_KEEP; ++k) {
        float sum = 0;
        for (int e = tables.edgeBegin[k]; e < tables.edgeBegin[k + 1]; ++e)
            sum += tables.edgeProb[e] * values[tables.edgeOutcome[e]];
        keep[k] = sum;
    }
    return keep;
}

void ExpectimaxSolver::ExpectationRoll(const std::array<float, N_OUTCOMES_KEEP>& keepValues,
                                       Expectations& result) {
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

float ExpectimaxSolver::ExpectationEntry(std::span<const float, N_OUTCOMES_ROLL> values) {
    const auto& probabilities = ExpectimaxTables::Instance().SINGLE_THROW_PROBABILITIES;
    float total = 0;
    for (int r = 0; r < N_OUTCOMES_ROLL; ++r)
        total += probabilities[r] * values[r];
    return total;
}

void ExpectimaxSolver::Process(State state, ProcessResult& result) const {
    ExpectationExit(state, result.exit);
    ExpectationRoll(ExpectationKeep(result.exit.exps), result.afterSecond);
    ExpectationRoll(ExpectationKeep(result.afterSecond.exps), result.afterFirst);
}

std::unique_ptr<ExpectimaxSolver::ProcessResult> ExpectimaxSolver::Process(State state) const {
    auto result = std::make_unique<ProcessResult>();
    Process(state, *result);
    return result;
}

} // namespace Quorvanel::Zolto
