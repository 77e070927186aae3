/*
 * Looks up the current area afresh at each call, so a change of screen needs no notification here;
 * only the holder of the area is remembered between calls.
 */
#include "framework/ui/ToastArea.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"

namespace Quorvanel::Common {

ToastArea* ToastArea::Current() {
    auto* root = UIManager::Root();
    if (root == nullptr)
        return nullptr;
    ToastArea* current = nullptr;
    // An area being destroyed can still turn up in the search, so it is skipped; among the rest
    // the last one found wins.
    for (ToastArea* area : root->Owner().GetComponentsInChildren<ToastArea>(false))
        if (!area->Owner().IsDestroying())
            current = area;
    return current;
}

bool ToastArea::PlaceInCurrent(Engine::SceneObject& object) {
    const ToastArea* area = Current();
    auto* rect = object.GetComponent<Engine::RectTransform>();
    const auto* place = area != nullptr ? area->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr || place == nullptr)
        return false;
    rect->SetPosition(place->WorldRect().center());
    return true;
}

bool ToastArea::TryTake(Engine::SceneObject& by) {
    // Without an area nothing is recorded, so an earlier holder stays as it was.
    if (Current() == nullptr)
        return true;
    Engine::SceneObject* holder = holder_.Get();
    if (holder != nullptr && holder != &by && !holder->IsDestroying())
        return false;
    holder_ = Engine::WeakRef<Engine::SceneObject>(&by);
    return true;
}

} // namespace Quorvanel::Common
