#pragma once

#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

// dynamic_cast<T*> of a component, remembered per dynamic type: the pass over every component of the
// UI each frame asks the same few questions of the same few types, and a cast that walks a class
// hierarchy comparing type names costs far more than a lookup. The answer is the same as
// dynamic_cast's: for one most-derived type the base subobject of T sits at one fixed offset (or is
// absent, or ambiguous, for every object of that type).
template <class T>
T* ComponentCast(Component* component) {
    static_assert(std::is_polymorphic_v<T>);
    if (component == nullptr)
        return nullptr;
    constexpr std::ptrdiff_t Absent = std::numeric_limits<std::ptrdiff_t>::min();
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = Absent;
    };
    // a small direct-mapped table in front of the map: the few types a pass meets stay in it
    thread_local Slot slots[64];
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*component);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (slot.type != type) {
        auto it = offsets.find(type);
        if (it == offsets.end()) {
            T* cast = dynamic_cast<T*>(component);
            const std::ptrdiff_t offset = cast == nullptr ? Absent
                                                          : reinterpret_cast<const char*>(cast) -
                                                                reinterpret_cast<const char*>(component);
            it = offsets.emplace(type, offset).first;
        }
        slot = {type, it->second};
    }
    if (slot.offset == Absent)
        return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset);
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace Engine
