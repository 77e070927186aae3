#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <utility>

namespace Quorvanel::Zolto {

// The (key, value) options of one decision, in their insertion order, held in place: listing the
// options of a solver result allocates nothing. Capacity is the most options a decision can have.
template <int Capacity>
class OptionList {
public:
    using value_type = std::pair<int, float>;

    // Throws std::length_error when the list is full.
    void Add(int key, float value) {
        if (count_ == Capacity)
            throw std::length_error("OptionList is full");
        items_[count_++] = {key, value};
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const value_type& operator[](std::size_t i) const { return items_[i]; }
    const value_type* begin() const { return items_.data(); }
    const value_type* end() const { return items_.data() + count_; }

private:
    std::array<value_type, Capacity> items_{};
    std::size_t count_ = 0;
};

} // namespace Quorvanel::Zolto
