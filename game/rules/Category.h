#pragma once

#include "game/rules/DiceCombinationType.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// The expectimax bot's names for the 13 boxes. Chance comes before five of a kind here, unlike
// DiceCombinationType; bit i of a bot mask is category id i.
class Category {
public:
    static constexpr int N_CATEGORIES = 13;
    static constexpr int ZOLTO_ID = 12;

    static inline const std::array<std::string, N_CATEGORIES> CATEGORY_ID_TO_NAME{
        "1", "2", "3", "4", "5", "6", "3K", "4K", "FH", "SS", "LS", "C", "Z"};
    static const std::map<std::string, int>& CATEGORY_NAME_TO_ID();
    static const std::map<std::string, DiceCombinationType>& categoryToDiceCombinationType();

    static constexpr std::array<DiceCombinationType, N_CATEGORIES> ID_TO_DICE_COMBINATION_TYPE{
        DiceCombinationType::Ones,          DiceCombinationType::Twos,
        DiceCombinationType::Threes,        DiceCombinationType::Fours,
        DiceCombinationType::Fives,         DiceCombinationType::Sixes,
        DiceCombinationType::ThreeOfAKind,  DiceCombinationType::FourOfAKind,
        DiceCombinationType::FullHouse,     DiceCombinationType::SmallStraight,
        DiceCombinationType::LargeStraight, DiceCombinationType::Chance,
        DiceCombinationType::Zolto};

    static constexpr bool IsUpperCategory(int id) { return id >= 0 && id <= 5; }
    static bool IsUpperCategory(const std::string& code);
    // The codes whose bit is clear (the open boxes), in id order.
    static std::vector<std::string> GetCategoryNamesOutOfMask(int mask);
};

} // namespace Quorvanel::Zolto
