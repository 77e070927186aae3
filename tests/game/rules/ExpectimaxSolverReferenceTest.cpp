/*
 * Checks the solver bit for bit against a slow, direct evaluation of the same turn. The reference
 * works backwards: it values every box for each final roll, averages those values over each keep's
 * possible rolls, picks the best keep for each roll, and repeats this for the roll before. Both
 * sides read the same precomputed dice tables and expectation files, so the comparison covers how
 * they are combined and not the tables themselves. Float sums depend on the order of addition, so
 * the reference loops must keep the order of the edge lists.
 */
#include "game/rules/ExpectimaxSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Solver = ExpectimaxSolver;
using Options = std::vector<std::pair<int, float>>;

// Reads one of the generated tables, from the directory in the environment variable if it is set
// and from assets otherwise. A file that cannot be opened reaches Parse as an empty byte vector.
std::shared_ptr<ExpectationTable> BuiltTable(const char* name) {
    const char* assets = std::getenv("ZOLTO_ASSETS_DIR");
    std::ifstream in(std::filesystem::path(assets ? assets : "assets") / "StreamingAssets" / name,
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return std::make_shared<ExpectationTable>(ExpectationTable::Parse(bytes, name));
}

// One decision record, as the turn's expectimax defines it: per outcome the best value, its key and
// every option in insertion order.
struct Decisions {
    // Both vectors have one entry per outcome. An action is a box code in the exit record and a
    // keep index in the two others.
    std::vector<float> exps;
    std::vector<int> actions;
    // Outcome r's options are options[begin[r]] to options[begin[r + 1]].
    Options options;
    // The leading 0 gives outcome 0 its start. Each outcome then appends its end, so 252 outcomes
    // leave 253 entries and begin[r + 1] is valid for the last one as well.
    std::vector<std::size_t> begin{0};
};

// The turn evaluated the plain way: outcome by outcome, box by box, keep by keep over the tables'
// edge lists, with no grouping, batching or caching.
struct ReferenceTurn {
    Decisions exit;
    Decisions afterSecond;
    Decisions afterFirst;
};

// Chooses the best keep for each of the 252 rolls among the keeps that can be made from it, which
// are listed in the reverse edges.
Decisions BestKeeps(const std::vector<float>& keepValues) {
    const auto& t = ExpectimaxTables::Instance();
    Decisions d;
    for (int r = 0; r < 252; ++r) {
        // Starting at 0 and not at the first option means that values below zero never win: the
        // result is then 0 with keep 0, the empty one.
        float best = 0;
        int bestKeep = 0;
        for (int e = t.reverseBegin[r]; e < t.reverseBegin[r + 1]; ++e) {
            const int keep = t.reverseKeep[e];
            const float value = keepValues[keep];
            d.options.emplace_back(keep, value);
            // With >= a later option replaces an equal earlier one. A plain > would give the same
            // value but another action on every tie.
            if (value >= best) {
                best = value;
                bestKeep = keep;
            }
        }
        d.exps.push_back(best);
        d.actions.push_back(bestKeep);
        d.begin.push_back(d.options.size());
    }
    return d;
}

// Gives the expected value of each of the 462 keeps: the value of each roll it can lead to,
// weighted by that roll's probability.
std::vector<float> KeepValues(const std::vector<float>& values) {
    const auto& t = ExpectimaxTables::Instance();
    std::vector<float> keeps;
    for (int k = 0; k < 462; ++k) {
        float sum = 0;
        // Added one edge at a time in a float; a wider type or another order could change the last
        // bits and fail the comparison.
        for (int e = t.edgeBegin[k]; e < t.edgeBegin[k + 1]; ++e)
            sum += t.edgeProb[e] * values[t.edgeOutcome[e]];
        keeps.push_back(sum);
    }
    return keeps;
}

// Evaluates one turn from its end to its start, because each decision needs the values of the one
// that follows it.
ReferenceTurn Evaluate(const ExpectationTable& without, const ExpectationTable& with, Solver::State state) {
    const auto& t = ExpectimaxTables::Instance();
    ReferenceTurn turn;
    for (int r = 0; r < 252; ++r) {
        float best = 0;
        int bestCode = -1;
        for (int code = 0; code < 13; ++code) {
            // A set bit marks a filled box, which is no option.
            if (state.mask & (1 << code))
                continue;
            const auto next = Solver::GetNextState(state, r, code, false);
            // The flag after this move, not the one before it, selects the table for the rest of
            // the game.
            const float future = (next.flag ? with : without).Get(next.state.upperScore, next.state.mask);
            // A box is worth its points now plus the expected score of the card it leaves behind.
            const float value = future + static_cast<float>(t.evalPoints[code][r]);
            turn.exit.options.emplace_back(code, value);
            if (value >= best) {
                best = value;
                bestCode = code;
            }
        }
        turn.exit.exps.push_back(best);
        turn.exit.actions.push_back(bestCode);
        turn.exit.begin.push_back(turn.exit.options.size());
    }
    // Exit values become keep values for the last reroll, and the best of those feed the reroll
    // before it. Swapping these two lines would read an empty record.
    turn.afterSecond = BestKeeps(KeepValues(turn.exit.exps));
    turn.afterFirst = BestKeeps(KeepValues(turn.afterSecond.exps));
    return turn;
}

// Equal bit for bit, options included; the first difference is reported.
template <class Record>
::testing::AssertionResult SameDecisions(const Decisions& expected, const Record& actual) {
    for (int r = 0; r < 252; ++r) {
        // Comparing the bits tells 0 from -0 and lets no rounding difference through, which a
        // tolerance or == would do.
        if (std::bit_cast<std::uint32_t>(expected.exps[r]) != std::bit_cast<std::uint32_t>(actual.exps[r]) ||
            expected.actions[r] != actual.actions[r]) {
            return ::testing::AssertionFailure()
                   << "outcome " << r << ": best " << actual.exps[r] << " (" << int(actual.actions[r])
                   << "), expected " << expected.exps[r] << " (" << expected.actions[r] << ")";
        }
        const auto options = actual.Options(r);
        const std::size_t first = expected.begin[r];
        // The counts have to agree before the loop below indexes the expected options by the
        // actual length.
        if (options.size() != expected.begin[r + 1] - first)
            return ::testing::AssertionFailure() << "outcome " << r << ": " << options.size() << " options";
        for (std::size_t i = 0; i < options.size(); ++i) {
            const auto& option = expected.options[first + i];
            if (options[i].first != option.first || std::bit_cast<std::uint32_t>(options[i].second) !=
                                                        std::bit_cast<std::uint32_t>(option.second)) {
                return ::testing::AssertionFailure() << "outcome " << r << ": option " << i << " differs";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ExpectimaxSolverReferenceTest, EveryCardDecidesAsThePlainEvaluation) {
    const auto without = BuiltTable("exp0.bin");
    const auto with = BuiltTable("exp1.bin");
    const Solver solver(without, with);
    // One result object serves all cards, so entries left over from the previous card would show
    // up as a difference.
    Solver::ProcessResult result;
    // Every card but the full one, at upper scores spread over 0 to 63 (each about 128 times).
    for (int mask = 0; mask < (1 << 13) - 1; ++mask) {
        // Since 29 is odd, 64 consecutive masks meet each score from 0 to 63 once: masks 1, 2 and
        // 3 get 29, 58 and 23.
        const Solver::State state{mask, (mask * 29) % 64};
        solver.Process(state, result);
        const auto expected = Evaluate(*without, *with, state);
        ASSERT_TRUE(SameDecisions(expected.exit, result.exit)) << "mask " << mask;
        ASSERT_TRUE(SameDecisions(expected.afterSecond, result.afterSecond)) << "mask " << mask;
        ASSERT_TRUE(SameDecisions(expected.afterFirst, result.afterFirst)) << "mask " << mask;
    }
}

TEST(ExpectimaxSolverReferenceTest, TiesAndNegativeValuesDecideAsThePlainEvaluation) {
    // Values with many exact ties and some below zero: the later of equal options wins, and with
    // every option below zero the best stays 0 with the empty keep.
    std::vector<float> values(252);
    for (int r = 0; r < 252; ++r)
        values[r] = static_cast<float>(r % 5) - 1.0f;
    const auto keeps = KeepValues(values);
    std::array<float, 462> keepArray;
    std::copy(keeps.begin(), keeps.end(), keepArray.begin());
    EXPECT_EQ(Solver::ExpectationKeep(std::span<const float, 252>(values.data(), 252)), keepArray);
    // Averages of values from -1 to 3 are rounded down to whole numbers, which makes exact ties
    // between keeps common.
    for (auto& keep : keepArray)
        keep = std::floor(keep);
    Solver::Expectations roll;
    Solver::ExpectationRoll(keepArray, roll);
    EXPECT_TRUE(SameDecisions(BestKeeps({keepArray.begin(), keepArray.end()}), roll));
    // Every keep now lies below the starting value of 0, so no option may win.
    keepArray.fill(-2.0f);
    Solver::ExpectationRoll(keepArray, roll);
    EXPECT_TRUE(SameDecisions(BestKeeps({keepArray.begin(), keepArray.end()}), roll));
    EXPECT_EQ(roll.actions[100], 0);
}

} // namespace
} // namespace Quorvanel::Zolto
