#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace Engine {

// Finds the members of an insertion-ordered map (nlohmann::ordered_map, the object of ordered_json) by
// key in constant time on average. The map's own lookup walks every member, so building an object of n
// members through its operator[] costs n * n / 2 key comparisons; through this index it costs n.
//
// operator[] behaves as the map's: a present key keeps its place and gives its value, a new one is
// appended. Members may also be appended to the map directly (the index catches up at its next lookup);
// erasing or reordering members while the index is in use is not allowed. Small maps are searched by a
// plain walk, which is faster than hashing at that size.
template <class OrderedMap>
class OrderedMapIndex {
public:
    using key_type = typename OrderedMap::key_type;
    using mapped_type = typename OrderedMap::mapped_type;
    using iterator = typename OrderedMap::iterator;

    explicit OrderedMapIndex(OrderedMap& map) : map_(&map) {}

    iterator find(const key_type& key) {
        if (map_->size() <= kWalkedSize) {
            for (auto it = map_->begin(); it != map_->end(); ++it)
                if (it->first == key)
                    return it;
            return map_->end();
        }
        CatchUp();
        const auto [first, last] = positions_.equal_range(std::hash<key_type>{}(key));
        for (auto candidate = first; candidate != last; ++candidate) {
            const auto member = map_->begin() + static_cast<std::ptrdiff_t>(candidate->second);
            if (member->first == key)
                return member;
        }
        return map_->end();
    }

    mapped_type& operator[](key_type key) {
        if (const auto found = find(key); found != map_->end())
            return found->second;
        // The base container's append: the map's own would search the members again.
        auto& members = static_cast<typename OrderedMap::Container&>(*map_);
        return members.emplace_back(std::move(key), mapped_type{}).second;
    }

private:
    static constexpr std::size_t kWalkedSize = 16;

    void CatchUp() {
        for (; indexed_ < map_->size(); ++indexed_)
            positions_.emplace(std::hash<key_type>{}((map_->begin() + static_cast<std::ptrdiff_t>(indexed_))->first),
                               indexed_);
    }

    OrderedMap* map_;
    // The hash of each indexed member's key, to its position; members [0, indexed_) are in it.
    std::unordered_multimap<std::size_t, std::size_t> positions_;
    std::size_t indexed_ = 0;
};

} // namespace Engine
