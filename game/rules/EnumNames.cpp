/*
 * Turns two enums into text by using the numeric value as an index into a list of names, with the
 * number itself as the fallback.
 */
#include "game/rules/DiceCombinationType.h"
#include "game/rules/RollType.h"

#include <array>

namespace Quorvanel::Zolto {

std::string ToString(DiceCombinationType type) {
    // The order must follow the enumerator values: 12 finds Zolto, while 14 or -1 fails the range
    // check and comes back as digits.
    static constexpr std::array<const char*, 14> names{
        "None",         "Ones",        "Twos",      "Threes",        "Fours",         "Fives", "Sixes",
        "ThreeOfAKind", "FourOfAKind", "FullHouse", "SmallStraight", "LargeStraight", "Zolto", "Chance"};
    const auto value = static_cast<int>(type);
    return value >= 0 && value < static_cast<int>(names.size()) ? names[value] : std::to_string(value);
}

std::string ToString(RollType type) {
    static constexpr std::array<const char*, 5> names{"Regular", "Free", "Extra", "Ads", "None"};
    const auto value = static_cast<int>(type);
    return value >= 0 && value < static_cast<int>(names.size()) ? names[value] : std::to_string(value);
}

} // namespace Quorvanel::Zolto
