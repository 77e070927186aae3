#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
        const std::size_t hash = std::hash<key_type>{}(key);
        for (std::size_t slot = hash & Mask(); slots_[slot].position != kEmpty; slot = (slot + 1) & Mask()) {
            const auto member = Member(slots_[slot].position);
            if (slots_[slot].hash == hash && member->first == key)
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
    static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);

    // An open-addressed table (linear probing, at most half full): no allocation per member.
    struct Slot {
        std::size_t hash = 0;
        std::size_t position = kEmpty;
    };

    std::size_t Mask() const { return slots_.size() - 1; }
    iterator Member(std::size_t position) const {
        return map_->begin() + static_cast<std::ptrdiff_t>(position);
    }

    void CatchUp() {
        if (indexed_ == map_->size())
            return;
        if (2 * map_->size() > slots_.size()) {
            std::size_t capacity = slots_.empty() ? 64 : slots_.size();
            while (2 * map_->size() > capacity)
                capacity *= 2;
            slots_.assign(capacity, Slot{});
            indexed_ = 0;
        }
        for (; indexed_ < map_->size(); ++indexed_)
            Insert(std::hash<key_type>{}(Member(indexed_)->first), indexed_);
    }

    void Insert(std::size_t hash, std::size_t position) {
        std::size_t slot = hash & Mask();
        while (slots_[slot].position != kEmpty)
            slot = (slot + 1) & Mask();
        slots_[slot] = Slot{hash, position};
    }

    OrderedMap* map_;
    // Members [0, indexed_) are in the table.
    std::vector<Slot> slots_;
    std::size_t indexed_ = 0;
};

} // namespace Engine
