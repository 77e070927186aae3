#pragma once

#include "engine/scene/SceneObject.h"

#include <concepts>

namespace Quorvanel::Common {

// A component type that can be copied declares what is copied: its settable fields and properties
// other than the object's name.
template <typename T>
concept CopyableComponent = std::derived_from<T, Engine::Component> && requires(T& target, const T& source) {
    target.CopyFrom(source);
};

class ComponentTools {
public:
    // The destination's T (added when it has none) receiving the source's values.
    template <CopyableComponent T>
    static T* CopyComponent(const T& source, Engine::SceneObject& destination) {
        T* target = destination.GetComponent<T>();
        if (target == nullptr) {
            target = destination.AddComponent<T>();
        }
        if (target != &source) {
            target->CopyFrom(source);
        }
        return target;
    }
};

} // namespace Quorvanel::Common
