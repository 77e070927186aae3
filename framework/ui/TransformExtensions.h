/*
 * Helpers that walk the object tree by recursion: one climbs to the top object to build a path,
 * the other goes down, parent before children, to collect components up to a depth.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace Quorvanel::Common {

struct TransformExtensions {
    // "/Root/Panel/Button" for Button under Panel under the top object Root.
    static std::string GetPath(const Engine::SceneObject& object) {
        // The parent's path is built first, so names come out from the top down; the top object
        // has no parent and starts from an empty string.
        const Engine::SceneObject* parent = object.Parent();
        return (parent ? GetPath(*parent) : std::string()) + "/" + object.Name();
    }

    // T components of the object (when getInSelf) and of its descendants down to depthLimit levels.
    template <class T>
    static std::vector<T*>& GetComponentsInChildrenNoDeeperThan(const Engine::SceneObject& start,
                                                                int depthLimit, bool getInSelf,
                                                                std::vector<T*>& reservedList) {
        if (getInSelf) {
            if (T* own = start.GetComponent<T>())
                reservedList.push_back(own);
        }
        // A limit of 0 stops at the start object, 1 adds its children and 2 its grandchildren. The
        // recursion passes true, so getInSelf affects the start object alone.
        if (depthLimit - 1 >= 0) {
            for (size_t i = 0; i < start.ChildCount(); ++i)
                GetComponentsInChildrenNoDeeperThan<T>(*start.GetChild(i), depthLimit - 1, true,
                                                       reservedList);
        }
        // Results are appended to what the list already held; a caller reusing it must clear it
        // first.
        return reservedList;
    }

    template <class T>
    static std::vector<T*> GetComponentsInChildrenNoDeeperThan(const Engine::SceneObject& start,
                                                               int depthLimit, bool getInSelf) {
        std::vector<T*> list;
        GetComponentsInChildrenNoDeeperThan<T>(start, depthLimit, getInSelf, list);
        return list;
    }
};

} // namespace Quorvanel::Common
