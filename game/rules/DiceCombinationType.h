#pragma once

#include <cstdint>
#include <string>

namespace Quorvanel::Zolto {

// The 13 boxes of the scorecard plus an empty value. The names are also the localization keys of
// the box titles.
enum class DiceCombinationType : std::int32_t {
    None = 0,
    Ones = 1,
    Twos = 2,
    Threes = 3,
    Fours = 4,
    Fives = 5,
    Sixes = 6,
    ThreeOfAKind = 7,
    FourOfAKind = 8,
    FullHouse = 9,
    SmallStraight = 10,
    LargeStraight = 11,
    Zolto = 12,
    Chance = 13,
};

inline constexpr int DICE_COMBINATION_TYPE_COUNT = 13;

// The enumerator's name, or its number for a value outside the enumeration.
std::string ToString(DiceCombinationType type);

} // namespace Quorvanel::Zolto
