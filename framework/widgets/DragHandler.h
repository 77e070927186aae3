/*
 * Declares a component that takes part in the engine's begin, drag and end callbacks and reports
 * each stage through an event carrying itself. Awake must run first, because it finds the two
 * rectangles.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace Quorvanel::Common {

// Lets the player drag an element inside its parent; the grab point stays under the finger.
class DragHandler : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler {
public:
    Engine::EventSource<DragHandler&>& OnDragBegun() { return onDragBegun_; }
    Engine::EventSource<DragHandler&>& OnDraging() { return onDraging_; }
    Engine::EventSource<DragHandler&>& OnDragEnded() { return onDragEnded_; }
    // Holds y at its value from the start of the drag; x still follows the pointer.
    bool lockVertical = false;
    bool lockHorizontal = false;

    // Already true when the begin event is raised and still true during the end event.
    bool IsDragging() const { return _isDragging; }
    Engine::RectTransform* OwnRect() const { return _rect; }
    Engine::RectTransform* ParentRect() const { return _parentRect; }

    void Awake() override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    Engine::Event<DragHandler&> onDragEnded_;
    Engine::Event<DragHandler&> onDraging_;
    Engine::Event<DragHandler&> onDragBegun_;
    void Move(const Engine::PointerEventData& data);

    Engine::RectTransform* _rect = nullptr;
    Engine::RectTransform* _parentRect = nullptr;
    // Anchored position minus the pointer's local point, taken when the drag begins.
    glm::vec2 offset{0.0F};
    // Supplies the coordinate of a locked axis.
    glm::vec2 originalAnchoredPosition{0.0F};
    bool _isDragging = false;
};

} // namespace Quorvanel::Common
