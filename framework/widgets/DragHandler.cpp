/*
 * Moves the element by converting the pointer to the parent's local space and adding the offset
 * measured when the drag began. The drag callbacks share that offset, the starting position and
 * the dragging flag.
 */
#include "framework/widgets/DragHandler.h"

#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"

namespace Quorvanel::Common {

void DragHandler::Awake() {
    _rect = GetComponent<Engine::RectTransform>();
    _parentRect = _rect != nullptr ? _rect->ParentRect() : nullptr;
    if (_parentRect == nullptr) {
        throw Engine::InvalidOperationException(
            "DragHandler needs a parent with a RectTransform. Action: put the draggable element inside a UI "
            "rectangle");
    }
}

void DragHandler::OnBeginDrag(Engine::PointerEventData& data) {
    if (_rect == nullptr || _rect->GetCanvas() == nullptr) {
        return;
    }
    glm::vec2 local(0.0F);
    if (Engine::RectTransform::ScreenPointToLocalPointInRectangle(*_parentRect, data.position, local)) {
        originalAnchoredPosition = _rect->AnchoredPosition();
        // With the element at (100, 50) and the pointer at local (90, 45), the offset is (10, 5);
        // a pointer at (120, 60) then puts the element at (130, 65), with no jump at the start.
        offset = _rect->AnchoredPosition() - local;
    }
    Move(data);
    _isDragging = true;
    onDragBegun_.Invoke(*this);
}

void DragHandler::Move(const Engine::PointerEventData& data) {
    glm::vec2 local(0.0F);
    if (_rect == nullptr ||
        !Engine::RectTransform::ScreenPointToLocalPointInRectangle(*_parentRect, data.position, local)) {
        return;
    }
    // A locked axis keeps its coordinate from the start of the drag.
    _rect->SetAnchoredPosition({lockHorizontal ? originalAnchoredPosition.x : local.x + offset.x,
                                lockVertical ? originalAnchoredPosition.y : local.y + offset.y});
}

void DragHandler::OnDrag(Engine::PointerEventData& data) {
    Move(data);
    if (_isDragging) {
        onDraging_.Invoke(*this);
    }
}

void DragHandler::OnEndDrag(Engine::PointerEventData& /*data*/) {
    if (_isDragging) {
        onDragEnded_.Invoke(*this);
    }
    _isDragging = false;
}

} // namespace Quorvanel::Common
