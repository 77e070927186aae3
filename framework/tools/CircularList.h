/*
 * Wraps a vector so that any index lands on an element. Both index operators go through
 * GetCircularIndex, while iteration visits the elements once, in order, without wrapping.
 */
#pragma once

#include "engine/core/Exceptions.h"

#include <vector>

namespace Quorvanel::Common {

// A list whose index wraps around in both directions: with 5 elements, 7 is 2 and -1 is 4.
template <typename T>
class CircularList {
public:
    CircularList() = default;
    explicit CircularList(std::vector<T> items) : items_(std::move(items)) {}

    size_t GetCircularIndex(long long index) const {
        if (items_.empty()) {
            throw Engine::ArgumentOutOfRangeException("Circular list is empty ! Nothing to get.");
        }
        // The count is made signed because dividing by an unsigned size could turn a negative
        // index into a huge positive one.
        const auto count = static_cast<long long>(items_.size());
        auto wrapped = index % count;
        // The remainder takes the sign of the index: with 5 elements, -7 leaves -2, and adding 5
        // gives 3.
        if (wrapped < 0) {
            wrapped += count;
        }
        return static_cast<size_t>(wrapped);
    }

    T& operator[](long long index) { return items_[GetCircularIndex(index)]; }
    const T& operator[](long long index) const { return items_[GetCircularIndex(index)]; }

    void Add(T value) { items_.push_back(std::move(value)); }
    size_t Count() const { return items_.size(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // Exposes the vector itself; after a change to its size, indexes wrap around the new count.
    std::vector<T>& Items() { return items_; }

private:
    std::vector<T> items_;
};

} // namespace Quorvanel::Common
