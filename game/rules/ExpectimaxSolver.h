#pragma once

#include "game/rules/DiceSet.h"
#include "game/rules/ExpectationTable.h"
#include "game/rules/ExpectimaxTables.h"
#include "game/rules/OptionList.h"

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
        // full[code][outcome]; rows of filled boxes are left as they were.
        std::array<std::array<float, N_OUTCOMES_ROLL>, N_CATEGORIES> full{};
        int mask = 0;
        using OptionList = Zolto::OptionList<N_CATEGORIES>;
        // (category id, value) of the open boxes of an outcome, in id order.
        OptionList Options(int outcome) const;
    };
    // The keep choice with rolls left: per outcome the value of its best keep and that keep's index,
    // and the value of every keep the outcome allows.
    struct Expectations {
        std::array<float, N_OUTCOMES_ROLL> exps{};
        std::array<std::int16_t, N_OUTCOMES_ROLL> actions{};
        // The value of every keep by keep index: an outcome's options are its sub-keeps' values.
        std::array<float, N_OUTCOMES_KEEP> keepValues{};
        using OptionList = Zolto::OptionList<ExpectimaxTables::MAX_SUB_KEEPS>;
        // (keep index, value) of an outcome's keeps, in keep-index order.
        OptionList Options(int outcome) const;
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

    // Fills result for the state, allocating nothing; throws Engine::InvalidOperationException when
    // a table entry is missing.
    void Process(State state, ProcessResult& result) const;
    std::unique_ptr<ProcessResult> Process(State state) const;
    void ExpectationExit(State state, ExpectationsExit& result) const;
    static std::array<float, N_OUTCOMES_KEEP> ExpectationKeep(std::span<const float, N_OUTCOMES_ROLL> values);
    static void ExpectationRoll(const std::array<float, N_OUTCOMES_KEEP>& keepValues, Expectations& result);
    static void ExpectationKeep(std::span<const float, N_OUTCOMES_ROLL> values,
                                std::array<float, N_OUTCOMES_KEEP>& keep);
    static float ExpectationEntry(std::span<const float, N_OUTCOMES_ROLL> values);

    // Options listed by value ascending, equal values in insertion order; a draw from 1 to 9 plays
    // the best (the last of the highest) when draw <= level, else the option at n * level / 10 - 1
    // clamped into the list. Throws std::out_of_range without options. Reads the options in place.
    template <class Options>
    static auto PickByLevel(const Options& options, int level, int draw) -> typename Options::value_type;

private:
    [[noreturn]] void ThrowFirstMissing(State state, int code) const;
    // ExpectationRoll over the keep values already in result.
    static void BestKeeps(Expectations& result);

    std::shared_ptr<const ExpectationTable> withoutZolthee_;
    std::shared_ptr<const ExpectationTable> withZolthee_;
    MissingEntryObserver onMissingEntry_;
};

template <class Options>
auto ExpectimaxSolver::PickByLevel(const Options& options, int level, int draw) ->
    typename Options::value_type {
    if (options.empty())
        throw std::out_of_range("GetStrategy needs at least one option");
    const std::size_t n = options.size();
    if (draw <= level) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < n; ++i) {
            if (options[i].second >= options[best].second)
                best = i;
        }
        return options[best];
    }
    const int index =
        std::clamp(static_cast<int>(n) * std::clamp(level, 1, 10) / 10 - 1, 0, static_cast<int>(n) - 1);
    // The option at that place of a stable ascending sort: below it lie the smaller values and the
    // equal values inserted before it.
    for (std::size_t i = 0; i < n; ++i) {
        int rank = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const float a = options[j].second;
            const float b = options[i].second;
            if (a < b || (j < i && !(b < a)))
                ++rank;
        }
        if (rank == index)
            return options[i];
    }
    return options[n - 1];
}

} // namespace Quorvanel::Zolto
