#pragma once

#include "game/rules/DiceCombinationType.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace Quorvanel::Zolto {

// The scores that five dice earn in each box, and the upper-section constants. Pure logic.
class CombinationUtils {
public:
    using Dice = std::span<const int>;

    static inline const std::vector<DiceCombinationType> UPPER_SECTION_COMBINATIONS{
        DiceCombinationType::Ones,  DiceCombinationType::Twos,  DiceCombinationType::Threes,
        DiceCombinationType::Fours, DiceCombinationType::Fives, DiceCombinationType::Sixes};
    static constexpr int UPPER_SECTION_BONUS_THRESHOLD = 63;

    // Throws Engine::ArgumentException for other than five dice and Engine::NotImplementedException
    // for None or a value outside 1 to 13. The joker flag only matters for the full house and
    // the two straights.
    static int GetScore(Dice dice, DiceCombinationType type, bool canBeUseAsJoker);
    static int GetMaxScoreOfCombination(DiceCombinationType type);

    static bool IsZolthee(Dice dice);
    // How many dice show each face, index 0 for face 1. Faces must lie in 1 to 6.
    static std::array<int, 6> GetCounts(Dice dice);
    static int HowManyOf(Dice dice, int number);
    static bool IsThreeOfAKind(Dice dice);
    static bool IsFourOfAKind(Dice dice);
    static bool IsFullHouse(Dice dice);
    static bool IsTwoPairs(Dice dice);
    static int GetMaxSequenceLength(Dice dice);
    // The longest run of consecutive distinct faces; the lowest run wins a tie.
    static std::vector<int> GetMaxSequence(Dice dice);
    static bool IsSmallStraight(Dice dice);
    static bool IsLargeStraight(Dice dice);
    static int GetSumOfAllDice(Dice dice);
    // The digit string has one character per die and each character is the first digit of some
    // die's face.
    static bool Contains(Dice dice, std::string_view numbers);

    static int GetScoreForNumber(Dice dice, int number);
    static int GetScoreForThreeOfAKind(Dice dice);
    static int GetScoreForFourOfAKind(Dice dice);
    static int GetScoreForFullHouse(Dice dice, bool joker);
    static int GetScoreForSmallStraight(Dice dice, bool joker);
    static int GetScoreForLargeStraight(Dice dice, bool joker);
    static int GetScoreForZolto(Dice dice);
    static int GetScoreForChance(Dice dice);
};

} // namespace Quorvanel::Zolto
