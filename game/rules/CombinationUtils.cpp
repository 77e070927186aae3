/*
 * Scores five dice for a chosen box and answers questions about their pattern. GetScore is the
 * entry point: it checks the number of dice and passes them to the scoring method of the box.
 * Those methods rest on two views of the dice: how often each face occurs, for the kinds and the
 * full house, and the longest run of consecutive faces, for the straights. The functions keep no
 * state and leave the caller's dice unchanged, sorting copies where order matters.
 */
#include "game/rules/CombinationUtils.h"

#include "engine/core/Exceptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <string>

namespace Quorvanel::Zolto {
namespace {

constexpr int kDiceCount = 5;

// Marked noreturn so that the switches can end in this call without returning a value.
[[noreturn]] void ThrowNotImplemented(DiceCombinationType type) {
    throw Engine::NotImplementedException(
        fmt::format("DiceCombinationType {0} not implemented", ToString(type)));
}

// Size of the largest group of equal faces: 4, 4, 4, 2, 1 gives 3.
int MaxCount(CombinationUtils::Dice dice) {
    const auto counts = CombinationUtils::GetCounts(dice);
    return *std::max_element(counts.begin(), counts.end());
}

} // namespace

// The joker flag matters for the full house and the two straights; the other boxes are scored from
// the dice whatever its value.
int CombinationUtils::GetScore(Dice dice, DiceCombinationType type, bool canBeUseAsJoker) {
    if (dice.size() != kDiceCount) {
        throw Engine::ArgumentException(
            "We expect 5 dices. Other quantities could be implemented, but are not supported yet.");
    }
    switch (type) {
        case DiceCombinationType::Ones:
        case DiceCombinationType::Twos:
        case DiceCombinationType::Threes:
        case DiceCombinationType::Fours:
        case DiceCombinationType::Fives:
        case DiceCombinationType::Sixes:
            // The first six enum values equal their faces, so the type itself serves as the number
            // to count.
            return GetScoreForNumber(dice, static_cast<int>(type));
        case DiceCombinationType::ThreeOfAKind:
            return GetScoreForThreeOfAKind(dice);
        case DiceCombinationType::FourOfAKind:
            return GetScoreForFourOfAKind(dice);
        case DiceCombinationType::FullHouse:
            return GetScoreForFullHouse(dice, canBeUseAsJoker);
        case DiceCombinationType::SmallStraight:
            return GetScoreForSmallStraight(dice, canBeUseAsJoker);
        case DiceCombinationType::LargeStraight:
            return GetScoreForLargeStraight(dice, canBeUseAsJoker);
        case DiceCombinationType::Zolto:
            return GetScoreForZolto(dice);
        case DiceCombinationType::Chance:
            return GetScoreForChance(dice);
        default:
            ThrowNotImplemented(type);
    }
}

// The upper boxes give five times their face. The two kinds and chance reach 30 with five sixes,
// and the remaining boxes have fixed scores. These values have to stay in line with the scoring
// methods below.
int CombinationUtils::GetMaxScoreOfCombination(DiceCombinationType type) {
    switch (type) {
        case DiceCombinationType::Ones:
            return 5;
        case DiceCombinationType::Twos:
            return 10;
        case DiceCombinationType::Threes:
            return 15;
        case DiceCombinationType::Fours:
            return 20;
        case DiceCombinationType::Fives:
            return 25;
        case DiceCombinationType::Sixes:
            return 30;
        case DiceCombinationType::ThreeOfAKind:
            return 30;
        case DiceCombinationType::FourOfAKind:
            return 30;
        case DiceCombinationType::FullHouse:
            return 25;
        case DiceCombinationType::SmallStraight:
            return 30;
        case DiceCombinationType::LargeStraight:
            return 40;
        case DiceCombinationType::Zolto:
            return 50;
        case DiceCombinationType::Chance:
            return 30;
        default:
            ThrowNotImplemented(type);
    }
}

bool CombinationUtils::IsZolthee(Dice dice) {
    // The size test comes first, so dice[0] is not read on an empty set.
    return dice.size() == kDiceCount &&
           std::all_of(dice.begin(), dice.end(), [&](int face) { return face == dice[0]; });
}

std::array<int, 6> CombinationUtils::GetCounts(Dice dice) {
    std::array<int, 6> counts{};
    for (int face : dice) {
        // A face outside the die is a caller error; refuse it rather than write outside the table.
        if (face < 1 || face > 6)
            throw Engine::ArgumentOutOfRangeException(
                fmt::format("Dice value {0} is not a face of a die (1 to 6)", face));
        // Face 1 is counted at index 0 and face 6 at index 5.
        ++counts[face - 1];
    }
    return counts;
}

int CombinationUtils::HowManyOf(Dice dice, int number) {
    return static_cast<int>(std::count(dice.begin(), dice.end(), number));
}

// Larger groups qualify too, so four or five equal dice are also three of a kind.
bool CombinationUtils::IsThreeOfAKind(Dice dice) { return MaxCount(dice) >= 3; }

bool CombinationUtils::IsFourOfAKind(Dice dice) { return MaxCount(dice) >= 4; }

bool CombinationUtils::IsFullHouse(Dice dice) {
    const auto counts = GetCounts(dice);
    // Needs one group of exactly 2 and one of exactly 3. Five equal dice form a single group of 5
    // and do not qualify without a joker.
    return std::find(counts.begin(), counts.end(), 2) != counts.end() &&
           std::find(counts.begin(), counts.end(), 3) != counts.end();
}

bool CombinationUtils::IsTwoPairs(Dice dice) {
    const auto counts = GetCounts(dice);
    // Counts groups of exactly 2, so a full house, with a single such group, is not two pairs.
    return std::count(counts.begin(), counts.end(), 2) == 2;
}

// Length of the longest run of consecutive faces, whatever the order of the dice; 0 without dice.
int CombinationUtils::GetMaxSequenceLength(Dice dice) {
    if (dice.empty())
        return 0;
    std::vector<int> sorted(dice.begin(), dice.end());
    std::sort(sorted.begin(), sorted.end());
    int previous = sorted[0];
    int current = 1;
    int best = 1;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const int face = sorted[i];
        if (face == previous + 1) {
            ++current;
            best = std::max(best, current);
        } else if (face != previous) {
            current = 1;
        }
        previous = face;
    }
    return best;
}

// Returns the faces of the longest run in ascending order, without duplicates; empty for no dice.
std::vector<int> CombinationUtils::GetMaxSequence(Dice dice) {
    std::vector<int> distinct(dice.begin(), dice.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::size_t bestStart = 0;
    std::size_t bestLength = distinct.empty() ? 0 : 1;
    std::size_t start = 0;
    // Going one step past the end closes a run that lasts until the final face. For 1, 2, 4, 5, 6
    // the gap closes a run of 2 at i = 2, and the end closes one of 3 at i = 5, giving 4, 5, 6.
    for (std::size_t i = 1; i <= distinct.size(); ++i) {
        if (i == distinct.size() || distinct[i] != distinct[i - 1] + 1) {
            // The strict comparison keeps the lower run on a tie: 1, 2, 4, 5 returns 1, 2.
            if (i - start > bestLength) {
                bestLength = i - start;
                bestStart = start;
            }
            start = i;
        }
    }
    return {distinct.begin() + static_cast<std::ptrdiff_t>(bestStart),
            distinct.begin() + static_cast<std::ptrdiff_t>(bestStart + bestLength)};
}

// A run of 4 or 5 qualifies, so a large straight also scores as a small one.
bool CombinationUtils::IsSmallStraight(Dice dice) { return GetMaxSequenceLength(dice) > 3; }

bool CombinationUtils::IsLargeStraight(Dice dice) { return GetMaxSequenceLength(dice) > 4; }

int CombinationUtils::GetSumOfAllDice(Dice dice) { return std::accumulate(dice.begin(), dice.end(), 0); }

// Compares digits with faces without regard to order: "54321" matches 1, 2, 3, 4, 5. It tests that
// each digit is present, not how often, and differing lengths give false.
bool CombinationUtils::Contains(Dice dice, std::string_view numbers) {
    if (numbers.size() != dice.size())
        return false;
    return std::all_of(numbers.begin(), numbers.end(), [&](char digit) {
        return std::any_of(dice.begin(), dice.end(),
                           [&](int face) { return std::to_string(face).front() == digit; });
    });
}

// Three fours in the Fours box give 4 * 3 = 12; no matching die gives 0.
int CombinationUtils::GetScoreForNumber(Dice dice, int number) { return number * HowManyOf(dice, number); }

// The sum covers all five dice, not just the matching ones: 4, 4, 4, 2, 1 scores 15.
int CombinationUtils::GetScoreForThreeOfAKind(Dice dice) {
    return IsThreeOfAKind(dice) ? GetSumOfAllDice(dice) : 0;
}

int CombinationUtils::GetScoreForFourOfAKind(Dice dice) {
    return IsFourOfAKind(dice) ? GetSumOfAllDice(dice) : 0;
}

int CombinationUtils::GetScoreForFullHouse(Dice dice, bool joker) {
    // The condition is the whole "joker or full house" test, so a joker earns the full 25 whatever
    // the dice show.
    return joker || IsFullHouse(dice) ? 25 : 0;
}

int CombinationUtils::GetScoreForSmallStraight(Dice dice, bool joker) {
    return joker || IsSmallStraight(dice) ? 30 : 0;
}

int CombinationUtils::GetScoreForLargeStraight(Dice dice, bool joker) {
    return joker || IsLargeStraight(dice) ? 40 : 0;
}

int CombinationUtils::GetScoreForZolto(Dice dice) { return IsZolthee(dice) ? 50 : 0; }

int CombinationUtils::GetScoreForChance(Dice dice) { return GetSumOfAllDice(dice); }

} // namespace Quorvanel::Zolto
