#pragma once

#include "engine/core/Console.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <exception>
#include <vector>

namespace Engine {

// Finds and calls the handlers of a UI event: the handler is the nearest object, from the target
// upwards, that has an active and enabled component implementing the handler interface.
struct ExecuteEvents {
    template <class Handler>
    static bool CanHandle(const SceneObject& object) {
        for (Component* component : object.Components()) {
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component))
                return true;
        }
        return false;
    }

    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* target) {
        for (SceneObject* object = target; object; object = object->Parent()) {
            if (CanHandle<Handler>(*object))
                return object;
        }
        return nullptr;
    }

    // Calls every handler on the object itself; returns whether one ran.
    template <class Handler, class Call>
    static bool Execute(SceneObject* object, const Call& call) {
        if (!object || object->IsDestroyed())
            return false;
        bool handled = false;
        for (Component* component : object->Components()) {
            if (component->IsDestroyed() || !component->IsActiveAndEnabled())
                continue;
            if (auto* handler = dynamic_cast<Handler*>(component)) {
                // a failing handler is reported and the others still run, as the engine's event system does
                try {
                    call(*handler);
                } catch (...) {
                    Console::LogException(DescribeException(std::current_exception()));
                }
                handled = true;
            }
        }
        return handled;
    }

    template <class Handler, class Call>
    static SceneObject* ExecuteHierarchy(SceneObject* target, const Call& call) {
        SceneObject* handler = GetEventHandler<Handler>(target);
        if (handler)
            Execute<Handler>(handler, call);
        return handler;
    }
};

} // namespace Engine
