/*
 * Wraps a vector and keeps its values distinct by a linear equality search before each one goes
 * in. AddRange, the filling constructors and from_json pass every value through Add, while Insert
 * and Set make their own check. Readers get only const access to the elements, so changes have to
 * go through these methods. Each add costs a scan of the list, which makes filling it quadratic in
 * its length.
 */
#pragma once

#include "engine/core/Exceptions.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <ranges>
#include <string>
#include <vector>

namespace Quorvanel::Common {

// A list whose adding operations refuse duplicates: Add and AddRange skip values already held,
// and Set raises for one. Order is the order of insertion.
template <typename T>
class ListSet {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    ListSet() = default;
    // Reserves room only, so Count stays 0. For a list of int, parentheses around 5 reserve five
    // places, while braces around 5 make a list holding the value 5.
    explicit ListSet(size_t capacity) { items_.reserve(capacity); }
    template <std::ranges::range Range>
    explicit ListSet(const Range& values) {
        AddRange(values);
    }
    ListSet(std::initializer_list<T> values) { AddRange(values); }

    // A bad index raises std::out_of_range from the vector, not the engine's exception that Insert
    // and RemoveAt raise.
    const T& operator[](size_t index) const { return items_.at(index); }

    // Raises, and changes nothing, when the list holds the value anywhere, that index included.
    void Set(size_t index, const T& value) {
        // The duplicate check comes before the index check, so a held value raises
        // InvalidOperationException even when the index is also out of range.
        if (Contains(value)) {
            throw Engine::InvalidOperationException("ListSet has already the value " + TextOf(value));
        }
        items_.at(index) = value;
    }

    void Add(const T& value) {
        if (!Contains(value)) {
            items_.push_back(value);
        }
    }

    template <typename Range>
    void AddRange(const Range& values) {
        // Starting empty, the values 4, 2, 4, 7 leave 4, 2, 7.
        for (const auto& value : values) {
            Add(value);
        }
    }
    // A braced list needs its own overload, because a template parameter cannot be deduced from
    // braces.
    void AddRange(std::initializer_list<T> values) {
        for (const auto& value : values) {
            Add(value);
        }
    }

    // Like Add, at a position: a value already held is not inserted again.
    void Insert(size_t index, const T& value) {
        // An index equal to the size is allowed and appends. The range is checked first, so a bad
        // index raises even for a value already held.
        if (index > items_.size()) {
            throw Engine::ArgumentOutOfRangeException(
                "Index must be within the bounds of the List. (Parameter 'index')");
        }
        if (!Contains(value)) {
            items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), value);
        }
    }

    bool Remove(const T& value) {
        const auto found = std::find(items_.begin(), items_.end(), value);
        if (found == items_.end()) {
            return false;
        }
        items_.erase(found);
        return true;
    }
    void RemoveAt(size_t index) {
        if (index >= items_.size()) {
            throw Engine::ArgumentOutOfRangeException("Index was out of range. (Parameter 'index')");
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    bool Contains(const T& value) const {
        return std::find(items_.begin(), items_.end(), value) != items_.end();
    }
    int IndexOf(const T& value) const {
        const auto found = std::find(items_.begin(), items_.end(), value);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }
    void Clear() { items_.clear(); }
    size_t Count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T>& Items() const { return items_; }

private:
    static std::string TextOf(const T& value) {
        // The address is printed through a void pointer because fmt refuses other object pointers.
        if constexpr (std::is_pointer_v<T>) {
            return value == nullptr ? std::string() : fmt::format("{}", static_cast<const void*>(value));
        } else if constexpr (fmt::is_formattable<T>::value) {
            return fmt::format("{}", value);
        } else {
            // Types that fmt cannot print still compile here, and the message then ends without
            // the value.
            return std::string();
        }
    }

    std::vector<T> items_;
};

// Saved as a plain array; a loaded array with duplicates keeps the first of each.
template <typename T>
void to_json(nlohmann::json& json, const ListSet<T>& set) {
    json = set.Items();
}

template <typename T>
void from_json(const nlohmann::json& json, ListSet<T>& set) {
    // Clearing first makes loading replace the old content instead of merging into it.
    set.Clear();
    set.AddRange(json.get<std::vector<T>>());
}

} // namespace Quorvanel::Common
