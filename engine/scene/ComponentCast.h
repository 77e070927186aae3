#pragma once

#include "engine/scene/Component.h"

#include <cstddef>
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
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*component);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
        T* cast = dynamic_cast<T*>(component);
        const std::ptrdiff_t offset =
            cast == nullptr ? Absent
                            : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
        it = offsets.emplace(type, offset).first;
    }
    if (it->second == Absent)
        return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + it->second);
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

} // namespace Engine
