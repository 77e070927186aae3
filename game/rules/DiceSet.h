#pragma once

#include <span>
#include <string>
#include <vector>

namespace Quorvanel::Zolto {

// A multiset of dice values. Equality and hash ignore the order of the values.
class DiceSet {
public:
    DiceSet() = default;
    explicit DiceSet(std::vector<int> dice);

    const std::vector<int>& Dice() const { return dice_; }
    int Length() const { return static_cast<int>(dice_.size()); }
    // The values sorted ascending folded as h * 10 + value: 1,1,3,5,6 gives 11356, the empty set 0.
    int GetHashCode() const { return hashCode_; }
    bool Equals(const DiceSet& other) const {
        return Length() == other.Length() && hashCode_ == other.hashCode_;
    }
    bool operator==(const DiceSet& other) const { return Equals(other); }
    // "(1,1,3,5,6)"
    std::string ToString() const;

    static std::vector<DiceSet> AsDiceSets(const std::vector<std::vector<int>>& lists);

private:
    std::vector<int> dice_;
    int hashCode_ = 0;
};

} // namespace Quorvanel::Zolto
