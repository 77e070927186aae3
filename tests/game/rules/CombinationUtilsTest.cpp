/*
 * Pins down the scoring rules for five dice: the score of each box, the highest score a box can
 * give, and the helpers for counts, runs and pairs. A table of hand-worked cases covers the rules
 * with and without the joker, and an exhaustive loop then holds every possible roll against the
 * table of maxima. The remaining tests fix which exception a wrong number of dice, an unknown box
 * or a face outside 1 to 6 raises. The calls are static and share no state, so the tests can run
 * in any order.
 */
#include "game/rules/CombinationUtils.h"

#include "engine/core/Exceptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quorvanel::Zolto {
namespace {

using Type = DiceCombinationType;

// One row of the score table. The joker flag lets five equal dice count as a full house or a
// straight; for other rolls and boxes the rows show it changing nothing.
struct ScoreCase {
    std::vector<int> dice;
    Type type;
    bool joker;
    int expected;
};

// Each row becomes a test of its own, so one wrong score does not hide the others.
class ScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTest, ScoresTheDiceInTheBox) {
    const auto& c = GetParam();
    EXPECT_EQ(CombinationUtils::GetScore(c.dice, c.type, c.joker), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ScoreTest,
    ::testing::Values(
        // Straights: a run of four is small, five is large; doubles neither extend nor break a run.
        ScoreCase{{1, 2, 3, 4, 6}, Type::SmallStraight, false, 30},
        ScoreCase{{1, 2, 3, 4, 6}, Type::LargeStraight, false, 0},
        ScoreCase{{2, 3, 4, 5, 6}, Type::LargeStraight, false, 40},
        ScoreCase{{6, 5, 4, 3, 2}, Type::SmallStraight, false, 30},
        ScoreCase{{1, 1, 2, 3, 4}, Type::SmallStraight, false, 30},
        ScoreCase{{1, 2, 3, 5, 6}, Type::SmallStraight, false, 0},
        ScoreCase{{1, 2, 3, 5, 6}, Type::LargeStraight, false, 0},
        // Five of a kind: no full house without the joker; the joker makes full house and straights.
        ScoreCase{{3, 3, 3, 3, 3}, Type::FullHouse, false, 0},
        ScoreCase{{3, 3, 3, 3, 3}, Type::FullHouse, true, 25},
        ScoreCase{{3, 3, 3, 3, 3}, Type::ThreeOfAKind, false, 15},
        ScoreCase{{3, 3, 3, 3, 3}, Type::FourOfAKind, false, 15},
        ScoreCase{{3, 3, 3, 3, 3}, Type::Threes, false, 15},
        ScoreCase{{3, 3, 3, 3, 3}, Type::Chance, false, 15},
        ScoreCase{{3, 3, 3, 3, 3}, Type::Zolto, false, 50}, ScoreCase{{3, 3, 3, 3, 3}, Type::Zolto, true, 50},
        ScoreCase{{3, 3, 3, 3, 3}, Type::SmallStraight, true, 30},
        ScoreCase{{3, 3, 3, 3, 3}, Type::LargeStraight, true, 40},
        // The joker is ignored by five of a kind and by the sums.
        ScoreCase{{1, 2, 3, 4, 6}, Type::Zolto, true, 0}, ScoreCase{{1, 2, 3, 4, 6}, Type::Sixes, true, 6},
        ScoreCase{{2, 2, 3, 3, 3}, Type::FullHouse, false, 25},
        ScoreCase{{2, 2, 3, 3, 3}, Type::ThreeOfAKind, false, 13},
        ScoreCase{{2, 2, 3, 3, 3}, Type::FourOfAKind, false, 0},
        ScoreCase{{2, 2, 2, 2, 5}, Type::FourOfAKind, false, 13},
        ScoreCase{{2, 2, 2, 2, 5}, Type::FullHouse, false, 0},
        ScoreCase{{6, 6, 1, 6, 2}, Type::Sixes, false, 18}, ScoreCase{{6, 6, 1, 6, 2}, Type::Ones, false, 1},
        ScoreCase{{6, 6, 1, 6, 2}, Type::Fives, false, 0}));

// Four and six dice are the nearest wrong sizes on either side. Chance is used because it sums any
// dice, so only the size check can reject them.
TEST(CombinationUtilsTest, RejectsOtherThanFiveDice) {
    for (const std::vector<int>& dice : {std::vector<int>{1, 1, 1, 1}, std::vector<int>{1, 2, 3, 4, 5, 6}}) {
        try {
            CombinationUtils::GetScore(dice, Type::Chance, false);
            // Reached only when no exception came; without it a missing check would pass
            // unnoticed.
            FAIL() << "accepted " << dice.size() << " dice";
        } catch (const Engine::ArgumentException& e) {
            EXPECT_STREQ(
                e.what(),
                "We expect 5 dices. Other quantities could be implemented, but are not supported yet.");
        }
    }
}

TEST(CombinationUtilsTest, RejectsBoxesOutsideTheCard) {
    const std::vector<int> dice{1, 2, 3, 4, 5};
    // The boxes are numbered 1 to 13, so 14 is the first value past the end; None and -1 lie below
    // the start.
    for (const auto type : {Type::None, static_cast<Type>(14), static_cast<Type>(-1)}) {
        EXPECT_THROW(CombinationUtils::GetScore(dice, type, false), Engine::NotImplementedException);
        EXPECT_THROW(CombinationUtils::GetMaxScoreOfCombination(type), Engine::NotImplementedException);
    }
    // The loop above already demands the exception for None, so this block only checks its text.
    try {
        CombinationUtils::GetMaxScoreOfCombination(Type::None);
    } catch (const Engine::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "DiceCombinationType None not implemented");
    }
}

TEST(CombinationUtilsTest, MaximaBoundEveryScore) {
    // Entry t - 1 belongs to box t. The first six are five times the face, such as 5 * 4 = 20 for
    // fours; the three and four of a kind boxes and Chance reach 30 with five sixes.
    const int expected[] = {5, 10, 15, 20, 25, 30, 30, 30, 25, 30, 40, 50, 30};
    for (int t = 1; t <= 13; ++t)
        EXPECT_EQ(CombinationUtils::GetMaxScoreOfCombination(static_cast<Type>(t)), expected[t - 1]);
    // No five dice score above their box's maximum, joker or not.
    std::vector<int> dice(5);
    // There are 6^5 = 7776 ordered rolls, and each code stands for one of them.
    for (int code = 0; code < 7776; ++code) {
        int rest = code;
        for (int& face : dice) {
            // The lowest base-six digit becomes a face from 1 to 6. Code 0 gives five ones, code 7
            // gives 2,2,1,1,1 and code 7775 gives five sixes.
            face = rest % 6 + 1;
            rest /= 6;
        }
        for (int t = 1; t <= 13; ++t) {
            for (bool joker : {false, true}) {
                // ASSERT stops at the first roll above its maximum; EXPECT could report thousands
                // of failures from one wrong rule.
                ASSERT_LE(CombinationUtils::GetScore(dice, static_cast<Type>(t), joker), expected[t - 1]);
            }
        }
    }
}

TEST(CombinationUtilsTest, Helpers) {
    // Four equal dice are not enough, although they all match: the length counts too.
    EXPECT_FALSE(CombinationUtils::IsZolthee(std::vector<int>{4, 4, 4, 4}));
    EXPECT_TRUE(CombinationUtils::IsZolthee(std::vector<int>{4, 4, 4, 4, 4}));
    // Slot face - 1 holds the number of dice with that face, so the two ones land in slot 0 and
    // the two sixes in slot 5.
    EXPECT_EQ(CombinationUtils::GetCounts(std::vector<int>{1, 6, 6, 3, 1}),
              (std::array<int, 6>{2, 0, 1, 0, 0, 2}));
    // Faces 0 and 7 would index just outside the six slots, so they must raise an exception, also
    // when reached through GetScore.
    EXPECT_THROW(CombinationUtils::GetCounts(std::vector<int>{0, 1, 2, 3, 4}),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(CombinationUtils::GetScore(std::vector<int>{7, 1, 2, 3, 4}, Type::FullHouse, false),
                 Engine::ArgumentOutOfRangeException);
    // The doubled 1 is counted once: 1,2,3,4 has length 4, not 5.
    EXPECT_EQ(CombinationUtils::GetMaxSequenceLength(std::vector<int>{1, 1, 2, 3, 4}), 4);
    EXPECT_EQ(CombinationUtils::GetMaxSequenceLength(std::vector<int>{1, 2, 3, 5, 6}), 3);
    EXPECT_EQ(CombinationUtils::GetMaxSequence(std::vector<int>{1, 2, 4, 5, 6}), (std::vector<int>{4, 5, 6}));
    // The runs 5,6 and 1,2 are equally long, and the lower one is returned; the second 2 is not
    // part of it.
    EXPECT_EQ(CombinationUtils::GetMaxSequence(std::vector<int>{5, 6, 1, 2, 2}), (std::vector<int>{1, 2}));
    EXPECT_TRUE(CombinationUtils::IsTwoPairs(std::vector<int>{2, 2, 5, 5, 1}));
    // A full house does not pass as two pairs, even though two faces occur at least twice.
    EXPECT_FALSE(CombinationUtils::IsTwoPairs(std::vector<int>{2, 2, 5, 5, 5}));
    // The digits may stand in any order but must match the whole roll: 5432 fails for leaving out
    // the 1, and 54326 for its 6.
    EXPECT_TRUE(CombinationUtils::Contains(std::vector<int>{1, 2, 3, 4, 5}, "54321"));
    EXPECT_FALSE(CombinationUtils::Contains(std::vector<int>{1, 2, 3, 4, 5}, "5432"));
    EXPECT_FALSE(CombinationUtils::Contains(std::vector<int>{1, 2, 3, 4, 5}, "54326"));
    EXPECT_EQ(CombinationUtils::UPPER_SECTION_COMBINATIONS.size(), 6u);
    EXPECT_EQ(CombinationUtils::UPPER_SECTION_BONUS_THRESHOLD, 63);
}

} // namespace
} // namespace Quorvanel::Zolto
