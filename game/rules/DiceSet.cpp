/*
 * Builds a dice multiset whose hash and text come from a sorted copy, so the order the dice were
 * given in survives only in Dice().
 */
#include "game/rules/DiceSet.h"

#include <algorithm>

namespace Quorvanel::Zolto {

DiceSet::DiceSet(std::vector<int> dice) : dice_(std::move(dice)) {
    std::vector<int> sorted = dice_;
    std::sort(sorted.begin(), sorted.end());
    // Single-digit faces keep the fold unique among sets of equal length, which Equals relies on;
    // 5,1,3 gives 135.
    for (int value : sorted)
        hashCode_ = hashCode_ * 10 + value;
}

std::string DiceSet::ToString() const {
    std::vector<int> sorted = dice_;
    std::sort(sorted.begin(), sorted.end());
    std::string text = "(";
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(sorted[i]);
    }
    return text + ")";
}

std::vector<DiceSet> DiceSet::AsDiceSets(const std::vector<std::vector<int>>& lists) {
    std::vector<DiceSet> sets;
    sets.reserve(lists.size());
    for (const auto& list : lists)
        sets.emplace_back(list);
    return sets;
}

} // namespace Quorvanel::Zolto
