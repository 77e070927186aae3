/*
 * Two lookups up the scene hierarchy shared by widgets that size themselves from the screen: one
 * finds the root canvas rectangle, the other forces a layout pass on an enclosing vertical group.
 */
#include "game/matchengine/CanvasLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Quorvanel::Zolto::CanvasLayout {

Engine::RectTransform* CanvasRectOf(Engine::SceneObject& object,
                                    Engine::WeakRef<Engine::RectTransform>& cache) {
    // The weak reference yields null once its target is gone, and the search then runs again.
    if (auto* known = cache.Get())
        return known;
    auto* canvas = object.GetComponentInParent<Engine::Canvas>();
    if (canvas == nullptr)
        return nullptr;
    canvas = canvas->RootCanvas();
    cache = Engine::WeakRef<Engine::RectTransform>(canvas->Owner().GetComponent<Engine::RectTransform>());
    return cache.Get();
}

void RebuildParentVerticalLayout(Engine::SceneObject& object) {
    // Starting from the parent keeps a vertical group on the object itself from being chosen.
    Engine::SceneObject* parent = object.Parent();
    auto* group = parent != nullptr ? parent->GetComponentInParent<Engine::VerticalLayoutGroup>() : nullptr;
    if (group == nullptr)
        return;
    if (auto* rect = group->Owner().GetComponent<Engine::RectTransform>())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace Quorvanel::Zolto::CanvasLayout
