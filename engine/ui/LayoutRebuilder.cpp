/*
 * Lays out the part of the scene below a given root, using the components that have registered
 * themselves. It gathers the active ones with their depth, sorts them once and walks that list
 * backwards to measure and forwards to place. The whole horizontal axis is finished before the
 * vertical one starts, so heights can be derived from final widths.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElementInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

struct Entry {
    Component* component;
    int depth;
    bool self;
};

// Returns 0 for the root itself and -1 if the object or a parent below the root is inactive or
// being destroyed. The root is not tested here, so the caller does that.
int DepthBelow(const SceneObject& object, const SceneObject& root) {
    int depth = 0;
    for (const SceneObject* o = &object; o && o != &root; o = o->Parent()) {
        if (!o->ActiveSelf() || o->IsDestroying())
            return -1;
        ++depth;
    }
    return depth;
}

} // namespace

void LayoutRebuilder::RebuildTree(SceneObject& root) {
    if (controllers_.empty())
        return;
    // Only the registered controllers take part: groups compute their sizes from the deepest up,
    // then controllers (fitters before groups on one object) set rectangles from the top down.
    std::vector<Entry> entries;
    for (Component* component : controllers_) {
        if (!component->Enabled() || component->IsDestroyed())
            continue;
        SceneObject& owner = component->Owner();
        if (&owner != &root && !owner.IsChildOf(&root))
            continue;
        if (!root.ActiveSelf())
            continue;
        const int depth = DepthBelow(owner, root);
        if (depth < 0)
            continue;
        auto* controller = ComponentCast<ILayoutController>(component);
        entries.push_back({component, depth, controller && controller->IsSelfController()});
    }
    if (entries.empty())
        return;
    // Shallow objects come first. On one object a fitter precedes the group, so the group places
    // its children in a rectangle that already has its fitted size.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : (a.self && !b.self);
    });
    for (int axis = 0; axis < 2; ++axis) {
        // Backwards means deepest first: a parent's totals are built from sizes its children have
        // just computed.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (auto* element = ComponentCast<ILayoutElement>(it->component)) {
                if (axis == 0)
                    element->CalculateLayoutInputHorizontal();
                else
                    element->CalculateLayoutInputVertical();
            }
        }
        for (const Entry& entry : entries) {
            if (auto* controller = ComponentCast<ILayoutController>(entry.component)) {
                if (axis == 0)
                    controller->SetLayoutHorizontal();
                else
                    controller->SetLayoutVertical();
            }
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { RebuildTree(rect.Owner()); }

} // namespace Engine
