/*
 * Tests the solver and its parts with hand-worked values: the dice tables, the order-free dice
 * sets, the category codes, the state after a move, the parsing of expectation files and the
 * choice of play. Small tables built in memory cover ties and missing entries, while one test runs
 * on the generated files and checks a whole turn from an empty card. A state is a mask of filled
 * boxes plus an upper score capped at 63, and a separate flag decides which of two tables values
 * it. Outcomes are addressed by index, which the tests look up from the dice instead of writing it
 * down.
 */
#include "game/rules/ExpectimaxSolver.h"

#include "engine/core/Exceptions.h"
#include "game/rules/Category.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

namespace Quorvanel::Zolto {
namespace {

using Solver = ExpectimaxSolver;

// Opened as binary so that no platform translates line-end bytes inside the records. A file that
// cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBuiltFile(const char* name) {
    const char* assets = std::getenv("ZOLTO_ASSETS_DIR");
    std::ifstream in(std::filesystem::path(assets ? assets : "assets") / "StreamingAssets" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The solver over the tables the build generated.
Solver BuiltSolver() {
    // The order matters: exp0 values the cards whose flag is clear, exp1 those whose flag is set.
    return Solver(
        std::make_shared<ExpectationTable>(ExpectationTable::Parse(ReadBuiltFile("exp0.bin"), "exp0.bin")),
        std::make_shared<ExpectationTable>(ExpectationTable::Parse(ReadBuiltFile("exp1.bin"), "exp1.bin")));
}

// Builds one 8-byte table record: two bytes of upper score, two of mask and four of float, each
// lowest byte first. Record(5, 7, 1.5f) gives 05 00 07 00 00 00 C0 3F.
std::vector<std::uint8_t> Record(int upper, int mask, float value) {
    std::vector<std::uint8_t> bytes(8);
    bytes[0] = static_cast<std::uint8_t>(upper);
    bytes[1] = static_cast<std::uint8_t>(upper >> 8);
    bytes[2] = static_cast<std::uint8_t>(mask);
    bytes[3] = static_cast<std::uint8_t>(mask >> 8);
    std::uint32_t bits;
    // Copies the float's bits unchanged; a cast would convert 1.5 to 1. The shifts then fix the
    // byte order whatever the machine uses.
    std::memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return bytes;
}

// Finds the index of a roll. Dice sets compare without regard to order, so tests may list the dice
// as they like.
int Outcome(std::vector<int> dice) {
    return ExpectimaxTables::Instance().OutcomeIndex(DiceSet(std::move(dice)));
}

TEST(ExpectimaxTablesTest, OutcomesKeepsAndProbabilities) {
    const auto& t = ExpectimaxTables::Instance();
    // Five dice without regard to order give 252 rolls.
    ASSERT_EQ(t.ALL_DICE_OUTCOMES.size(), 252u);
    EXPECT_EQ(t.ALL_DICE_OUTCOMES.front().ToString(), "(1,1,1,1,1)");
    EXPECT_EQ(t.ALL_DICE_OUTCOMES.back().ToString(), "(6,6,6,6,6)");
    // Keeps of zero to five dice number 1 + 6 + 21 + 56 + 126 + 252 = 462.
    ASSERT_EQ(t.indexToKept.size(), 462u);
    EXPECT_EQ(t.indexToKept[0].Length(), 0);
    // One edge joins a keep to each roll it can reach: 1*252 + 6*126 + 21*56 + 56*21 + 126*6 +
    // 252*1 = 4368.
    EXPECT_EQ(t.EdgeCount(), 4368);
    EXPECT_FLOAT_EQ(t.SINGLE_THROW_PROBABILITIES[Outcome({1, 1, 1, 1, 1})], 1.0f / 7776);
    // Five different dice can fall in 5! = 120 orders, five equal ones in only one, so the first
    // is 120 times as likely.
    EXPECT_FLOAT_EQ(t.SINGLE_THROW_PROBABILITIES[Outcome({5, 4, 3, 2, 1})], 120.0f / 7776);
    // Every keep's edges form a distribution, and keeping five dice reaches that roll surely.
    for (int k = 0; k < 462; ++k) {
        float total = 0;
        for (int e = t.edgeBegin[k]; e < t.edgeBegin[k + 1]; ++e)
            total += t.edgeProb[e];
        // A tolerance is needed because up to 252 rounded floats are added.
        EXPECT_NEAR(total, 1.0f, 1e-5f) << t.indexToKept[k].ToString();
    }
    const int full = t.KeepIndex(DiceSet({2, 3, 3, 5, 6}));
    ASSERT_EQ(t.edgeBegin[full + 1] - t.edgeBegin[full], 1);
    EXPECT_EQ(t.edgeProb[t.edgeBegin[full]], 1.0f);
    // An outcome's own keep comes last among its sub-keeps.
    const int r = Outcome({2, 3, 3, 5, 6});
    EXPECT_EQ(t.reverseKeep[t.reverseBegin[r + 1] - 1], full);
    // The empty keep comes first. With the full keep last, ties between keeps go to holding all
    // five dice.
    EXPECT_EQ(t.reverseKeep[t.reverseBegin[r]], 0);
}

TEST(ExpectimaxTablesTest, Combinations) {
    // Choosing nothing counts as one combination, the empty one; returning none would lose the
    // keep without dice.
    EXPECT_EQ(ExpectimaxTables::GenerateCombinations({1, 2, 3, 4, 5, 6}, 0).size(), 1u);
    EXPECT_EQ(ExpectimaxTables::GenerateCombinations({1, 2, 3}, 2),
              (std::vector<std::vector<int>>{{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 3}}));
    // Unlike the combinations above, this keeps both 1,2 and 2,1, as counting ordered throws
    // requires.
    EXPECT_EQ(ExpectimaxTables::CartesianProduct({1, 2}, 2),
              (std::vector<std::vector<int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
}

TEST(DiceSetTest, EqualityIgnoresOrder) {
    EXPECT_EQ(DiceSet({3, 1, 2}), DiceSet({1, 2, 3}));
    EXPECT_EQ(DiceSet({3, 1, 2}).ToString(), "(1,2,3)");
    // The hash reads the sorted dice as decimal digits, and no dice give 0.
    EXPECT_EQ(DiceSet({1, 1, 3, 5, 6}).GetHashCode(), 11356);
    EXPECT_EQ(DiceSet(std::vector<int>{}).GetHashCode(), 0);
    // The number of equal dice counts, so this is not a comparison of distinct faces.
    EXPECT_FALSE(DiceSet({1, 2}) == DiceSet({1, 2, 2}));
}

TEST(CategoryTest, CodesAndMasks) {
    // Bits 11 and 0 are cleared, leaving mask 6142. The names returned are those of the open
    // boxes, not the filled ones.
    EXPECT_EQ(Category::GetCategoryNamesOutOfMask((1 << 13) - 1 - (1 << 11) - (1 << 0)),
              (std::vector<std::string>{"1", "C"}));
    EXPECT_TRUE(Category::IsUpperCategory("6"));
    EXPECT_FALSE(Category::IsUpperCategory("3K"));
    EXPECT_EQ(Category::categoryToDiceCombinationType().at("Z"), DiceCombinationType::Zolto);
    EXPECT_EQ(Category::categoryToDiceCombinationType().at("C"), DiceCombinationType::Chance);
    EXPECT_EQ(Category::CATEGORY_NAME_TO_ID().at("LS"), 10);
}

// One move: a roll written into the box with this code, from a given state and flag, with the
// state and flag that must result.
struct NextStateCase {
    const char* name;
    Solver::State state;
    std::vector<int> roll;
    int code;
    bool flag;
    Solver::State expected;
    bool expectedFlag;
};

TEST(ExpectimaxSolverTest, NextState) {
    const int zoltoBit = 1 << 12;
    // Code 12 is the five of a kind box and codes 0 to 5 are the upper ones. Three fives add 15:
    // from 10 that makes 25, and from 60 it makes 75, which is cut to 63. In the rows starting
    // with a clear flag, five equal dice set it only if box 12 is filled before or by the move.
    const NextStateCase cases[] = {
        {"five of a kind in its box sets the flag", {0, 0}, {4, 4, 4, 4, 4}, 12, false, {zoltoBit, 0}, true},
        {"no five of a kind leaves it clear", {0, 0}, {4, 4, 4, 4, 3}, 12, false, {zoltoBit, 0}, false},
        {"five of a kind elsewhere, box open", {0, 0}, {4, 4, 4, 4, 4}, 11, false, {1 << 11, 0}, false},
        {"five of a kind elsewhere, box filled",
         {zoltoBit, 0},
         {4, 4, 4, 4, 4},
         11,
         false,
         {zoltoBit | (1 << 11), 0},
         true},
        {"a set flag stays", {0, 0}, {1, 2, 3, 4, 6}, 9, true, {1 << 9, 0}, true},
        {"upper score is capped at 63", {0, 60}, {5, 5, 5, 1, 2}, 4, false, {1 << 4, 63}, false},
        {"upper score adds", {0, 10}, {5, 5, 5, 1, 2}, 4, false, {1 << 4, 25}, false},
        {"lower boxes leave the upper score", {0, 10}, {5, 5, 5, 1, 2}, 6, false, {1 << 6, 10}, false},
    };
    for (const auto& c : cases) {
        const auto next = Solver::GetNextState(c.state, DiceSet(c.roll), c.code, c.flag);
        EXPECT_EQ(next.state, c.expected) << c.name;
        EXPECT_EQ(next.flag, c.expectedFlag) << c.name;
    }
}

TEST(ExpectationTableTest, LaterRecordsReplaceEarlierOnes) {
    std::vector<std::uint8_t> bytes;
    // Entry 5,7 is given twice and must keep the second value. The record with upper score -1 must
    // neither stop the parsing nor change that entry.
    for (const auto& record :
         {Record(5, 7, 1.5f), Record(63, 8191, 35.0f), Record(5, 7, 2.5f), Record(-1, 7, 9.0f)}) {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    const auto table = ExpectationTable::Parse(bytes, "exp0.bin");
    EXPECT_EQ(table.Get(5, 7), 2.5f);
    EXPECT_EQ(table.Get(63, 8191), 35.0f);
    EXPECT_FALSE(table.Has(0, 0));
    // Upper scores end at 63, so asking for 64 answers false instead of reading beyond the table.
    EXPECT_FALSE(table.Has(64, 0));
}

TEST(ExpectationTableTest, ALengthOutsideTheRecordsNamesTheFile) {
    std::vector<std::uint8_t> bytes = Record(1, 1, 1.0f);
    // Nine bytes are one whole record and a single byte left over.
    bytes.push_back(0);
    try {
        ExpectationTable::Parse(bytes, "exp1.bin");
        FAIL() << "a short record was accepted";
    } catch (const Engine::IOException& e) {
        EXPECT_NE(std::string(e.what()).find("exp1.bin"), std::string::npos) << e.what();
    }
}

TEST(ExpectimaxSolverTest, MissingEntryFailsTheEvaluation) {
    // One empty table stands in both places, so each lookup misses whichever way the flag is set.
    auto sparse = std::make_shared<ExpectationTable>();
    std::vector<Solver::State> missing;
    const Solver solver(sparse, sparse, [&](Solver::State state) { missing.push_back(state); });
    // A missing entry is reported as -1 and passed to the callback, whereas Process below turns it
    // into an exception.
    EXPECT_EQ(solver.GetExpectedScore({0, 0}, false), -1);
    EXPECT_EQ(missing, (std::vector<Solver::State>{{0, 0}}));
    try {
        // Only Chance is open in mask 8191 - 2048 = 6143. The first roll, five ones, therefore
        // leads straight to the full card 8191, which has no entry.
        solver.Process({(1 << 13) - 1 - (1 << 11), 0});
        FAIL() << "evaluated without table entries";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "next_exp_score == -1 (current_state: (6143, 0), roll: (1,1,1,1,1), category: C"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(missing.back(), (Solver::State{(1 << 13) - 1, 0}))
        << "the full card after Chance is told before the failure";
    // Absent tables have no entries either.
    EXPECT_EQ(Solver(nullptr, nullptr).GetExpectedScore({0, 0}, true), -1);
}

TEST(ExpectimaxSolverTest, EqualBoxesGoToTheHigherCategoryId) {
    auto zeros = std::make_shared<ExpectationTable>();
    // Every state gets an explicit 0, because an entry that was never set would make the
    // evaluation throw.
    for (int upper = 0; upper < 64; ++upper) {
        for (int mask = 0; mask < 8192; ++mask)
            zeros->Set(upper, mask, 0.0f);
    }
    const Solver solver(zeros, zeros);
    Solver::ExpectationsExit exit;
    // Only the two straights and five of a kind open: 1,1,2,2,3 scores nothing anywhere.
    solver.ExpectationExit({(1 << 13) - 1 - (1 << 9) - (1 << 10) - (1 << 12), 0}, exit);
    EXPECT_EQ(exit.actions[Outcome({1, 1, 2, 2, 3})], 12);
    solver.ExpectationExit({(1 << 13) - 1 - (1 << 9) - (1 << 10), 0}, exit);
    EXPECT_EQ(exit.actions[Outcome({1, 1, 2, 2, 3})], 10);
    // Chance over the straights, five of a kind over Chance when both score the same.

    std::array<float, 462> equal;
    // With all keeps worth the same, the last option wins, and that is the roll's own full keep.
    equal.fill(1.0f);
    Solver::Expectations roll;
    Solver::ExpectationRoll(equal, roll);
    const int r = Outcome({1, 3, 3, 4, 6});
    EXPECT_EQ(roll.Action(r), DiceSet({1, 3, 3, 4, 6}));
}

TEST(ExpectimaxSolverTest, BestPlayFromTheRealTables) {
    const Solver solver = BuiltSolver();
    const auto result = solver.Process({0, 0});
    // The turn's value from the tables matches the card's expectation.
    const float entry = Solver::ExpectationEntry(result->afterFirst.exps);
    // The file's entry for the empty card must agree with a turn computed from the entries after
    // it; the tolerance absorbs float rounding.
    EXPECT_NEAR(entry, solver.GetExpectedScore({0, 0}, false), 0.01f);
    EXPECT_NEAR(entry, 254.59f, 0.01f);
    // Five sixes on an empty card go to five of a kind; a large straight after the last roll goes
    // to the large straight; the best keep of five sixes is all of them.
    EXPECT_EQ(result->exit.actions[Outcome({6, 6, 6, 6, 6})], 12);
    EXPECT_EQ(result->exit.actions[Outcome({2, 3, 4, 5, 6})], 10);
    EXPECT_EQ(result->afterFirst.Action(Outcome({6, 6, 6, 6, 6})), DiceSet({6, 6, 6, 6, 6}));
    // Each record's best is the highest of its options.
    for (int r = 0; r < 252; ++r) {
        // The maximum starts from 0 as the solver's does, and exact equality holds because the
        // best is a copy of one option and not a new sum.
        const auto options = result->afterSecond.Options(r);
        float best = 0;
        for (const auto& [keep, value] : options)
            best = std::max(best, value);
        ASSERT_EQ(result->afterSecond.exps[r], best);
    }
}

// A draw up to the level plays the best option and a higher draw plays the weaker one. At level 5,
// draw 5 plays 19, while draw 6 plays sorted position 20 * 5 / 10 - 1 = 9.
TEST(ExpectimaxSolverTest, PickByLevelFollowsTheDraw) {
    // Values 0..19 shuffled: the best is 19; the weaker pick of a level is the option at 20 * level / 10 - 1.
    std::vector<std::pair<int, float>> options;
    // Since 7 and 20 share no factor, each value from 0 to 19 occurs once, and the best, 19, sits
    // at key 17. A pick that relied on insertion order would fail.
    for (int i = 0; i < 20; ++i)
        options.emplace_back(i, static_cast<float>((i * 7) % 20));
    struct Case {
        int level;
        int draw;
        float played;
    };
    // Level 0 gives the same weaker pick as level 1, the value 1, although the formula alone would
    // give position -1.
    for (const auto& c : {Case{10, 9, 19}, Case{9, 9, 19}, Case{5, 5, 19}, Case{5, 6, 9}, Case{1, 1, 19},
                          Case{1, 2, 1}, Case{0, 1, 1}}) {
        EXPECT_EQ(Solver::PickByLevel(options, c.level, c.draw).second, c.played)
            << "level " << c.level << " draw " << c.draw;
    }
    // Equal best values: the last inserted; few options at the weakest level: the worst.
    const std::vector<std::pair<int, float>> few{{0, 3.0f}, {1, 1.0f}, {2, 3.0f}, {3, 2.0f}};
    EXPECT_EQ(Solver::PickByLevel(few, 10, 9).first, 2);
    // Here 4 * 1 / 10 - 1 is -1, so the position is held at 0, the lowest value.
    EXPECT_EQ(Solver::PickByLevel(few, 1, 9).first, 1);
    // With no options there is nothing to return, whichever way the draw falls.
    EXPECT_THROW(Solver::PickByLevel(std::vector<std::pair<int, float>>{}, 5, 1), std::out_of_range);
}

} // namespace
} // namespace Quorvanel::Zolto
