#pragma once

#include <cstddef>
#include <set>

namespace Engine {

class SceneObject;
class RectTransform;
class Component;

// Runs the layout of a tree: for the horizontal axis then the vertical one, the sizes are
// computed from the leaves up, then the controllers (fitters first, then groups) set the
// rectangles from the root down.
class LayoutRebuilder {
public:
    static void RebuildTree(SceneObject& root);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Layout in the UI pass is rebuilt every frame; marking is kept for the engine's interface.
    static void MarkLayoutForRebuild(RectTransform&) {}

    static void Register(Component* controller) { controllers_.insert(controller); }
    static void Unregister(Component* controller) { controllers_.erase(controller); }
    static std::size_t ControllerCount() { return controllers_.size(); }

private:
    static inline std::set<Component*> controllers_;
};

} // namespace Engine
