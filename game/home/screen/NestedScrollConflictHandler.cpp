/*
 * Sends a drag that begins on a vertical list either to that list or to a parent object. The
 * choice is made once, in OnBeginDrag, and kept in passing_, which the later drag calls obey.
 * While a drag is passed on, the list's ScrollRect is disabled; GiveTheListBack enables it again
 * when the drag ends or this component is disabled.
 */
#include "game/home/screen/NestedScrollConflictHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace Quorvanel::Zolto {

void NestedScrollConflictHandler::AttachUnder(Engine::SceneObject& root, Engine::SceneObject* parent) {
    for (Engine::ScrollRect* list : root.GetComponentsInChildren<Engine::ScrollRect>(true)) {
        // The parent is left out because a handler on it would pass its own drags back to itself.
        if (!list->vertical || list->horizontal || &list->Owner() == parent)
            continue;
        // Reusing a handler already there lets this run again over the same tree: it only changes
        // the target.
        auto* handler = list->Owner().GetOrAddComponent<NestedScrollConflictHandler>();
        handler->parentScrollRect = Engine::WeakRef<Engine::SceneObject>(parent);
    }
}

Engine::ScrollRect* NestedScrollConflictHandler::List() const {
    return Owner().GetComponent<Engine::ScrollRect>();
}

void NestedScrollConflictHandler::OnBeginDrag(Engine::PointerEventData& data) {
    Engine::SceneObject* parent = parentScrollRect.Get();
    const glm::vec2 moved = data.position - data.pressPosition;
    // Measures the whole way from the press point. A move of (30, -12) is passed on since 30 > 12;
    // (20, 20) stays with the list because the comparison is strict.
    passing_ = parent != nullptr && std::abs(moved.x) > std::abs(moved.y);
    if (!passing_)
        return;
    // The list may have begun this drag already (it can come first on the object): switching it off
    // ends its drag and its inertia, and keeps it out of the gesture's further calls.
    if (Engine::ScrollRect* list = List())
        list->SetEnabled(false);
    Engine::ExecuteEvents::Execute<Engine::IBeginDragHandler>(
        parent, [&](Engine::IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
}

void NestedScrollConflictHandler::OnDrag(Engine::PointerEventData& data) {
    if (!passing_)
        return;
    Engine::ExecuteEvents::Execute<Engine::IDragHandler>(
        parentScrollRect.Get(), [&](Engine::IDragHandler& handler) { handler.OnDrag(data); });
}

void NestedScrollConflictHandler::OnEndDrag(Engine::PointerEventData& data) {
    if (!passing_)
        return;
    Engine::ExecuteEvents::Execute<Engine::IEndDragHandler>(
        parentScrollRect.Get(), [&](Engine::IEndDragHandler& handler) { handler.OnEndDrag(data); });
    GiveTheListBack();
}

// A component disabled in mid-drag may get no OnEndDrag, and the list would then stay switched
// off.
void NestedScrollConflictHandler::OnDisable() { GiveTheListBack(); }

// Enables the list only if this handler disabled it, so a list switched off by other code stays
// off.
void NestedScrollConflictHandler::GiveTheListBack() {
    if (!passing_)
        return;
    passing_ = false;
    if (Engine::ScrollRect* list = List())
        list->SetEnabled(true);
}

} // namespace Quorvanel::Zolto
