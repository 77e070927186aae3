/*
 * Exercises a randomizer that hands out list values in shuffled cycles, each value as often as its
 * amount, and refills itself once the cycle is used up. The tests watch the boundary between
 * cycles through WillResetOnNextRandomValue and look at or replace the rest of a cycle through
 * GetIndexes and SetIndexesSet. Draws come from the engine's shared random generator, so tests
 * that judge order or spread seed it first. Failures are checked by their exact text, and a JSON
 * round trip shows what a saved randomizer keeps.
 */
#include "framework/tools/ListValueRandomizer.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using Quorvanel::Common::ListValueRandomizer;

namespace {

// Turns a thrown std::exception into its message so that a test can compare the text. A body that
// returns normally yields "no failure", which makes the comparison fail with a readable result
// instead of passing unnoticed.
template <typename Body>
std::string FailureText(Body&& body) {
    try {
        body();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "no failure";
}

} // namespace

TEST(ListValueRandomizerTest, EachCycleDrawsEveryValueAsOftenAsItsAmount) {
    struct Case {
        std::vector<std::string> values;
        std::optional<std::vector<int>> amounts;
        std::map<std::string, int> perCycle;
    };
    // The cases cover uneven amounts, omitted amounts that count as one each, a zero amount that
    // keeps a value out, and a single repeated value.
    const Case cases[] = {
        {{"A", "B"}, std::vector<int>{2, 1}, {{"A", 2}, {"B", 1}}},
        {{"A", "B", "C"}, std::nullopt, {{"A", 1}, {"B", 1}, {"C", 1}}},
        {{"A", "B", "C"}, std::vector<int>{0, 3, 1}, {{"B", 3}, {"C", 1}}},
        {{"only"}, std::vector<int>{4}, {{"only", 4}}},
    };
    for (const auto& [values, amounts, perCycle] : cases) {
        Engine::Random::Seed(11);
        ListValueRandomizer<std::string> randomizer(values, amounts);
        int cycleLength = 0;
        // A cycle lasts as many draws as the amounts add up to: 2 + 1 = 3 for the first case and 0
        // + 3 + 1 = 4 for the third.
        for (const auto& [value, count] : perCycle) {
            cycleLength += count;
        }
        std::set<std::vector<std::string>> orders;
        for (int cycle = 0; cycle < 30; ++cycle) {
            // This already holds before the first draw, so a new randomizer starts without a
            // filled cycle, and it must hold again exactly after cycleLength draws.
            EXPECT_TRUE(randomizer.WillResetOnNextRandomValue());
            std::map<std::string, int> drawn;
            std::vector<std::string> order;
            for (int draw = 0; draw < cycleLength; ++draw) {
                order.push_back(randomizer.GetNextRandomValue());
                drawn[order.back()]++;
            }
            // Comparing whole maps also catches a value with amount 0: drawing "A" in the third
            // case would add a key that perCycle lacks.
            EXPECT_EQ(drawn, perCycle) << values.size() << " values, cycle " << cycle;
            orders.insert(order);
        }
        EXPECT_TRUE(randomizer.WillResetOnNextRandomValue());
        // A cycle made of one distinct value has a single possible order, so variation is only
        // demanded when there are at least two.
        if (perCycle.size() > 1) {
            EXPECT_GT(orders.size(), 1u) << "the order within a cycle must vary";
        }
    }
}

TEST(ListValueRandomizerTest, AllZeroAmountsLeaveNothingToDraw) {
    ListValueRandomizer<int> randomizer({1, 2}, std::vector<int>{0, 0});
    // Even a forced refill yields no indexes when every amount is zero, so the next draw has
    // nothing to take and must throw rather than refill forever.
    randomizer.Reset();
    EXPECT_TRUE(randomizer.GetIndexes().empty());
    EXPECT_THROW(randomizer.GetNextRandomValue(), Engine::ArgumentOutOfRangeException);
}

TEST(ListValueRandomizerTest, SetIndexesSetReplacesTheRestOfTheCycle) {
    Engine::Random::Seed(3);
    ListValueRandomizer<char> randomizer({'x', 'y', 'z'});
    // Duplicates are allowed in a replacement set. With both entries at index 2 the result is 'z'
    // twice whatever the draw order, and then the cycle is over.
    randomizer.SetIndexesSet({2, 2});
    EXPECT_EQ(randomizer.GetNextRandomValue(), 'z');
    EXPECT_EQ(randomizer.GetNextRandomValue(), 'z');
    EXPECT_TRUE(randomizer.WillResetOnNextRandomValue());

    EXPECT_EQ(FailureText([&] {
                  randomizer.SetIndexesSet({0, 3, 1});
              }),
              "Max index is 2 and the min index is 0, you indexesSet contains an invalid index (3)");
    // Both -1 and 5 lie outside the range 0 to 2, and the message names 5.
    EXPECT_EQ(FailureText([&] {
                  randomizer.SetIndexesSet({-1, 5});
              }),
              "Max index is 2 and the min index is 0, you indexesSet contains an invalid index (5)");

    // This draw leaves indexes of an unfinished cycle behind. Setting an empty list drops them, so
    // the following draw refills all three indexes and removes one, which leaves two.
    randomizer.GetNextRandomValue();
    randomizer.SetIndexesSet({});
    EXPECT_TRUE(randomizer.WillResetOnNextRandomValue());
    randomizer.GetNextRandomValue();
    EXPECT_EQ(randomizer.GetIndexes().size(), 2u);
}

TEST(ListValueRandomizerTest, ConstructionAndStaticPickFailures) {
    EXPECT_EQ(FailureText([] { ListValueRandomizer<int>({}); }), "List to randomize is empty!");
    EXPECT_EQ(FailureText([] {
                  ListValueRandomizer<int>({1, 2}, std::vector<int>{1});
              }),
              "amount from index by round must have the same element count than toRandomize");
    EXPECT_EQ(FailureText([] { ListValueRandomizer<int>::RandomValue(std::vector<int>{}); }),
              "List to randomize is empty!");
    // Static picks have no cycle, so only their spread can be tested. With 3000 draws over three
    // values each is expected 1000 times with a standard deviation of about 26, so the tolerance
    // of 150 is wide, and the seed makes the run repeatable.
    Engine::Random::Seed(5);
    std::map<int, int> picks;
    for (int draw = 0; draw < 3000; ++draw) {
        picks[ListValueRandomizer<int>::RandomValue(std::vector<int>{4, 5, 6})]++;
    }
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [value, count] : picks) {
        EXPECT_NEAR(count, 1000, 150) << value;
    }
}

TEST(ListValueRandomizerTest, ALoadedRandomizerStartsANewCycle) {
    ListValueRandomizer<int> randomizer({7, 8}, std::vector<int>{1, 2});
    // One of the three draws of the cycle is spent before saving, so the saved state comes from
    // the middle of a cycle. The JSON holds only the values and amounts, which is why the loaded
    // copy begins a new cycle.
    randomizer.GetNextRandomValue();
    const nlohmann::json saved = randomizer;
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"toRandomize":[7,8],"amountPerIndex":[1,2]})"));
    auto loaded = saved.get<ListValueRandomizer<int>>();
    EXPECT_TRUE(loaded.WillResetOnNextRandomValue());
    EXPECT_EQ(loaded.GetAmountFromIndexByRound(), (std::vector<int>{1, 2}));
    // Loading enforces the same rule as construction: an empty list is refused instead of giving a
    // randomizer that can't draw.
    EXPECT_THROW(nlohmann::json::parse(R"({"toRandomize":[]})").get<ListValueRandomizer<int>>(),
                 Engine::ArgumentException);
}
