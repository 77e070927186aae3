#pragma once

#include "game/rules/DiceSet.h"
#include "game/rules/ExpectationTable.h"
#include "game/rules/ExpectimaxTables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quorvanel::Zolto {

// The expectimax of one turn over the exact dice probabilities: the state at the end of the turn is
// valued by the expectation tables it is given ("exp0.bin" for states whose five-of-a-kind flag is
// clear, "exp1.bin" for states where it is set). Pure: it reads no file, no clock and no engine
// service, so equal tables and states give equal results.
class ExpectimaxSolver {
public:
    static constexpr int N_OUTCOMES_ROLL = ExpectimaxTables::N_OUTCOMES_ROLL;
    static constexpr int N_OUTCOMES_KEEP = ExpectimaxTables::N_OUTCOMES_KEEP;
    static constexpr int UPPER_POINTS_THRESHOLD = 63;
    static constexpr int N_CATEGORIES = ExpectimaxTables::N_CATEGORIES;

    // A scorecard as the solver sees it: bit i set when the box of category id i is filled, and the
    // sum of the filled upper boxes, at most 63.
    struct State {
        std::int32_t mask = 0;
        std::int32_t upperScore = 0;
        bool operator==(const State&) const = default;
    };
    struct NextState {
        State state;
        bool flag = false;
    };

    // The choice after the final roll: per outcome the value of its best box and that box's
    // category id, and the value of every open box.
    struct ExpectationsExit {
        std::array<float, N_OUTCOMES_ROLL> exps{};
        std::array<std::int8_t, N_OUTCOMES_ROLL> actions{};
        std::array<std::array<float, N_CATEGORIES>, N_OUTCOMES_ROLL> full{};
        int mask = 0;
        // (category id, value) of the open boxes of an outcome, in id order.
        std::vector<std::pair<int, float>> Options(int outcome) const;
    };
    // The keep choice with rolls left: per outcome the value of its best keep and that keep's index,
    // and the value of every keep the outcome allows.
    struct Expectations {
        std::array<float, N_OUTCOMES_ROLL> exps{};
        std::array<std::int16_t, N_OUTCOMES_ROLL> actions{};
        // Aligned with the outcomes' sub-keeps (ExpectimaxTables::reverseKeep).
        std::vector<float> full;
        // (keep index, value) of an outcome's keeps, in keep-index order.
        std::vector<std::pair<int, float>> Options(int outcome) const;
        const DiceSet& Action(int outcome) const;
    };
    struct ProcessResult {
        ExpectationsExit exit;
        Expectations afterSecond;
        Expectations afterFirst;
    };

    // Told of a state without a table entry, before the evaluation reports it.
    using MissingEntryObserver = std::function<void(State state)>;

    // Absent tables read as tables without entries.
    ExpectimaxSolver(std::shared_ptr<const ExpectationTable> withoutZolthee,
                     std::shared_ptr<const ExpectationTable> withZolthee,
                     MissingEntryObserver onMissingEntry = {});

    static NextState GetNextState(State state, int outcome, int code, bool flag);
    // Throws Engine::ArgumentException when roll is not five dice.
    static NextState GetNextState(State state, const DiceSet& roll, int code, bool flag);
    static constexpr int SetBit(int mask, int x) { return mask | (1 << x); }
    static int GetScoreForDiceSetAndCategory(const DiceSet& dice, int code);

    // The table chosen by the flag at [upperScore][mask]; -1 when missing.
    float GetExpectedScore(State state, bool flag) const;

    // Fills result for the state; throws Engine::InvalidOperationException when a table entry is
    // missing.
    void Process(State state, ProcessResult& result) const;
    std::unique_ptr<ProcessResult> Process(State state) const;
    void ExpectationExit(State state, ExpectationsExit& result) const;
    static std::array<float, N_OUTCOMES_KEEP> ExpectationKeep(std::span<const float, N_OUTCOMES_ROLL> values);
    static void ExpectationRoll(const std::array<float, N_OUTCOMES_KEEP>& keepValues, Expectations& result);
    static float ExpectationEntry(std::span<const float, N_OUTCOMES_ROLL> values);

    // Options listed by value ascending, equal values in insertion order; a draw from 1 to 9 plays
    // the best (the last of the highest) when draw <= level, else the option at n * level / 10 - 1
    // clamped into the list. Throws std::out_of_range without options.
    template <class Key>
    static std::pair<Key, float> PickByLevel(std::vector<std::pair<Key, float>> options, int level, int draw);

private:
    std::shared_ptr<const ExpectationTable> withoutZolthee_;
    std::shared_ptr<const ExpectationTable> withZolthee_;
    MissingEntryObserver onMissingEntry_;
};

template <class Key>
std::pair<Key, float> ExpectimaxSolver::PickByLevel(std::vector<std::pair<Key, float>> options, int level,
                                                    int draw) {
    if (options.empty())
        throw std::out_of_range("GetStrategy needs at least one option");
    std::stable_sort(options.begin(), options.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    if (draw <= level)
        return options.back();
    const int n = static_cast<int>(options.size());
    const int index = std::clamp(n * std::clamp(level, 1, 10) / 10 - 1, 0, n - 1);
    return options[static_cast<std::size_t>(index)];
}

} // namespace Quorvanel::Zolto
